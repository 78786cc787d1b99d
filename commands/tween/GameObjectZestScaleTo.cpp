/*
 * Builds a local-scale tween with its delay and ease during construction, then hands it to the
 * base class, which plays it at Execute.
 */
#include "commands/tween/GameObjectZestScaleTo.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

GameObjectZestScaleTo::GameObjectZestScaleTo(engine::GameObject* inGameObject,
                                             const engine::Vector3& inVector, float inDuration,
                                             engine::EaseType inEaseType, float inDelay,
                                             bool inCompletion,
                                             std::function<void()> inCallbackMethod) {
    // A null object must not be dereferenced, so it is turned into a null transform and passed on.
    engine::Transform* transform = inGameObject ? inGameObject->GetTransform() : nullptr;
    auto tween = engine::Tweens::ScaleLocal(transform, inVector, inDuration);
    tween->SetDelay(inDelay);
    tween->SetEase(inEaseType);
    SetupTween(std::move(tween), inCompletion, std::move(inCallbackMethod));
}
