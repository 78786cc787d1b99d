/*
 * Builds a rotation tween towards a quaternion in the constructor, configures it and passes it to
 * SetupTween with the completion flag and callback.
 */
#include "commands/tween/GameObjectZestRotateQuaternionTo.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

GameObjectZestRotateQuaternionTo::GameObjectZestRotateQuaternionTo(
    engine::GameObject* inGameObject, const engine::Quaternion& targetRotation, float inDuration,
    engine::EaseType inEaseType, float inDelay, bool inLocal, bool inRelative, bool inCompletion,
    std::function<void()> inCallbackMethod) {
    engine::Transform* transform = inGameObject ? inGameObject->GetTransform() : nullptr;
    auto tween = inLocal ? engine::Tweens::RotateLocal(transform, targetRotation, inDuration)
                         : engine::Tweens::Rotate(transform, targetRotation, inDuration);
    // With a start of 30 degrees about z and a target of 90 about z, a relative turn ends at 120,
    // an absolute one at 90.
    tween->SetRelative(inRelative);
    tween->SetDelay(inDelay);
    tween->SetEase(inEaseType);
    SetupTween(std::move(tween), inCompletion, std::move(inCallbackMethod));
}
