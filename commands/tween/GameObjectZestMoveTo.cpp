/*
 * Builds and configures the move tween in the constructor, then hands it to SetupTween. The two
 * factories turn a 2D target into a 3D one and go through the same constructor.
 */
#include "commands/tween/GameObjectZestMoveTo.h"

#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

GameObjectZestMoveTo::GameObjectZestMoveTo(engine::GameObject* inGameObject,
                                           const engine::Vector3& inVector, float inDuration,
                                           engine::EaseType inEaseType, float inDelay, bool inLocal,
                                           bool inCompletion,
                                           std::function<void()> inCallBackMethod,
                                           engine::LockedVector3Axis inLockedAxis) {
    // A null object is not rejected here: the tween is still created and configured, with a null
    // transform as its target.
    engine::Transform* transform = inGameObject ? inGameObject->GetTransform() : nullptr;
    auto tween = inLocal ? engine::Tweens::MoveLocal(transform, inVector, inDuration)
                         : engine::Tweens::Move(transform, inVector, inDuration);
    tween->SetLockedAxes(inLockedAxis);
    tween->SetDelay(inDelay);
    tween->SetEase(inEaseType);
    // Axes, delay and ease are set before this call because it moves the tween away; `tween` must
    // not be used after it.
    SetupTween(std::move(tween), inCompletion, std::move(inCallBackMethod));
}

std::shared_ptr<GameObjectZestMoveTo> GameObjectZestMoveTo::ViaVector2(
    engine::GameObject* inGameObject, const engine::Vector2& inVector, float inDuration,
    engine::EaseType inEaseType, float inDelay, bool inLocal, bool inCompletion,
    std::function<void()> inCallBackMethod) {
    // The world z is read when the factory is called, not when the move starts. For an object at z
    // = 3, the target (1, 2) becomes (1, 2, 3), or (1, 2, 0) with `inLocal`.
    float z = 0.0f;
    if (!inLocal && inGameObject)
        z = inGameObject->GetTransform()->Position().z;
    return engine::MakePooled<GameObjectZestMoveTo>(
        inGameObject, engine::Vector3(inVector.x, inVector.y, z), inDuration, inEaseType, inDelay,
        inLocal, inCompletion, std::move(inCallBackMethod));
}

std::shared_ptr<GameObjectZestMoveTo> GameObjectZestMoveTo::ViaVector2AndZPos(
    engine::GameObject* inGameObject, const engine::Vector2& inVector, float zPos, float inDuration,
    engine::EaseType inEaseType, float inDelay, bool inCompletion,
    std::function<void()> inCallBackMethod) {
    // The fixed false is `inLocal`, so `zPos` is a world depth.
    return engine::MakePooled<GameObjectZestMoveTo>(
        inGameObject, engine::Vector3(inVector.x, inVector.y, zPos), inDuration, inEaseType,
        inDelay, false, inCompletion, std::move(inCallBackMethod));
}
