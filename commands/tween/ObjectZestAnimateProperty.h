#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tweens.h"

// The tween of the named-property commands: property `name` of `target`, which
// the target's class registered with the tween library ("alpha" of a canvas
// group, "fillAmount" of a UI image, ...). A name the class did not register
// throws ArgumentException when the command is built; a null target gives a
// tween without target, which the command reports at Execute.
template <typename T>
std::shared_ptr<engine::ValueTween<T>> MakeZestPropertyTween(engine::Object* target,
                                                             std::string_view name, const T& to,
                                                             float duration,
                                                             engine::EaseType easeType,
                                                             float delay) {
    auto tween = engine::Tweens::Property<T>(target, name, to, duration);
    tween->SetDelay(delay);
    tween->SetEase(easeType);
    return tween;
}
