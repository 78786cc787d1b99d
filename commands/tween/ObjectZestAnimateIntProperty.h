#pragma once

#include <functional>
#include <string>

#include "commands/tween/ZestCommand.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/EaseType.h"

// Tweens an int property of any object, named as its class registered it with
// the tween library.
class ObjectZestAnimateIntProperty : public ZestCommand<int> {
public:
    ObjectZestAnimateIntProperty(engine::Object* inGameObject, std::string inName, int inTargetInt,
                                 float inDuration,
                                 engine::EaseType inEaseType = engine::EaseType::Linear,
                                 float inDelay = 0.0f, bool inCompletion = true,
                                 std::function<void()> inCallbackMethod = {});

private:
    engine::Ref<engine::Object> _receiver;
    std::string _propertyName;
    int _targetInt;
    float _duration;
    engine::EaseType _easeType;
    float _delay;
};
