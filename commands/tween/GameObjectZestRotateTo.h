#pragma once

#include <functional>

#include "commands/tween/ZestCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

// Turns a scene object's world Euler angles (or its local ones, `inLocal`) to a
// target in degrees; with `inRelative` the target is an offset added to the
// angles the tween starts from.
class GameObjectZestRotateTo : public ZestCommand<engine::Vector3> {
public:
    GameObjectZestRotateTo(engine::GameObject* inGameObject, const engine::Vector3& inVector,
                           float inDuration, engine::EaseType inEaseType = engine::EaseType::Linear,
                           float inDelay = 0.0f, bool inLocal = false, bool inRelative = false,
                           bool inCompletion = true, std::function<void()> inCallbackMethod = {});

private:
    engine::Ref<engine::GameObject> _gameObject;
    engine::Vector3 _targVector;
    float _duration;
    engine::EaseType _easeType;
    float _delay;
    bool _isLocalTransform;
    bool _isRelativeTransform;
};
