#pragma once

#include <functional>

#include "commands/tween/ZestCommand.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/EaseType.h"
#include "engine/ui/RectTransform.h"

// Tweens a UI rectangle's size delta to a target; with `isAnchored` its actual
// width and height instead, read from its rectangle and written with its current
// anchors (horizontal, then vertical).
class RectTransformZestSizeTo : public ZestCommand<engine::Vector2> {
public:
    RectTransformZestSizeTo(engine::RectTransform* inRectTransform, const engine::Vector2& inSize,
                            float inDuration,
                            engine::EaseType inEaseType = engine::EaseType::Linear,
                            float inDelay = 0.0f, bool inCompletion = true,
                            std::function<void()> inCallbackMethod = {}, bool isAnchored = false);

private:
    engine::Ref<engine::RectTransform> _receiver;
    engine::Vector2 _targetSize;
    float _duration;
    engine::EaseType _easeType;
    float _delay;
};
