/*
 * Declares a scale command that adds no state of its own, because the tween held by the base
 * carries the target and timing.
 */
#pragma once

#include <functional>

#include "commands/tween/ZestCommand.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

// Scales a scene object (its local scale) to a target.
class GameObjectZestScaleTo : public ZestCommand<engine::Vector3> {
public:
    // `inCompletion` becomes the base's wait flag, and the callback is run by the base.
    GameObjectZestScaleTo(engine::GameObject* inGameObject, const engine::Vector3& inVector,
                          float inDuration, engine::EaseType inEaseType = engine::EaseType::Linear,
                          float inDelay = 0.0f, bool inCompletion = true,
                          std::function<void()> inCallbackMethod = {});
};
