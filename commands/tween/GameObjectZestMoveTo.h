#pragma once

#include <functional>
#include <memory>

#include "commands/tween/ZestCommand.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LockedVector3Axis.h"

// Moves a scene object's world position (or its local position, `inLocal`) to a
// target. Axes in `inLockedAxis` keep the object's current value on every frame;
// only the others follow the tween.
class GameObjectZestMoveTo : public ZestCommand<engine::Vector3> {
public:
    GameObjectZestMoveTo(engine::GameObject* inGameObject, const engine::Vector3& inVector,
                         float inDuration, engine::EaseType inEaseType = engine::EaseType::Linear,
                         float inDelay = 0.0f, bool inLocal = false, bool inCompletion = true,
                         std::function<void()> inCallBackMethod = {},
                         engine::LockedVector3Axis inLockedAxis = engine::LockedVector3Axis::None);

    // A move to (x, y) with z = 0 when `inLocal`, else the object's world z now.
    static std::shared_ptr<GameObjectZestMoveTo> ViaVector2(
        engine::GameObject* inGameObject, const engine::Vector2& inVector, float inDuration,
        engine::EaseType inEaseType = engine::EaseType::Linear, float inDelay = 0.0f,
        bool inLocal = false, bool inCompletion = true,
        std::function<void()> inCallBackMethod = {});
    // A world-position move to (x, y, zPos).
    static std::shared_ptr<GameObjectZestMoveTo> ViaVector2AndZPos(
        engine::GameObject* inGameObject, const engine::Vector2& inVector, float zPos,
        float inDuration, engine::EaseType inEaseType = engine::EaseType::Linear,
        float inDelay = 0.0f, bool inCompletion = true,
        std::function<void()> inCallBackMethod = {});
};
