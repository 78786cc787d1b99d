#pragma once

#include <functional>

#include "commands/tween/ZestCommand.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/EaseType.h"

// Turns a scene object's world rotation (or its local one, `inLocal`) to a
// target rotation; with `inRelative` the start is turned further by it.
class GameObjectZestRotateQuaternionTo : public ZestCommand<engine::Quaternion> {
public:
    GameObjectZestRotateQuaternionTo(engine::GameObject* inGameObject,
                                     const engine::Quaternion& targetRotation, float inDuration,
                                     engine::EaseType inEaseType = engine::EaseType::Linear,
                                     float inDelay = 0.0f, bool inLocal = false,
                                     bool inRelative = false, bool inCompletion = true,
                                     std::function<void()> inCallbackMethod = {});
};
