/*
 * Declares a command that animates a named vector property, with the tween built in the
 * constructor and run by the base class.
 */
#pragma once

#include <functional>
#include <string>

#include "commands/tween/ZestCommand.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

// Tweens a 3D-vector property of any object, named as its class registered it
// with the tween library.
class ObjectZestAnimateVector3Property : public ZestCommand<engine::Vector3> {
public:
    // The name must be registered for a vector value, otherwise construction throws.
    ObjectZestAnimateVector3Property(engine::Object* inGameObject, std::string inName,
                                     const engine::Vector3& inVector, float inDuration,
                                     engine::EaseType inEaseType = engine::EaseType::Linear,
                                     float inDelay = 0.0f, bool inCompletion = true,
                                     std::function<void()> inCallbackMethod = {});

private:
    engine::Ref<engine::Object> _receiver;
    std::string _propertyName;
    // The tween is built from the constructor's argument and not from this copy, so changing the
    // field would not retarget it.
    engine::Vector3 _targVector;
    float _duration;
    engine::EaseType _easeType;
    float _delay;
};
