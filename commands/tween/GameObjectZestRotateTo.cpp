/*
 * Builds a rotation tween from a vector target in the constructor, keeps a copy of the main
 * arguments in fields, and hands the configured tween to SetupTween.
 */
#include "commands/tween/GameObjectZestRotateTo.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

GameObjectZestRotateTo::GameObjectZestRotateTo(engine::GameObject* inGameObject,
                                               const engine::Vector3& inVector, float inDuration,
                                               engine::EaseType inEaseType, float inDelay,
                                               bool inLocal, bool inRelative, bool inCompletion,
                                               std::function<void()> inCallbackMethod)
    : _gameObject(inGameObject),
      _targVector(inVector),
      _duration(inDuration),
      _easeType(inEaseType),
      _delay(inDelay),
      _isLocalTransform(inLocal),
      _isRelativeTransform(inRelative) {
    // The tween is built from the parameters, not the fields, so changing a field later does not
    // by itself alter it. A null object gives a null transform.
    engine::Transform* transform = inGameObject ? inGameObject->GetTransform() : nullptr;
    auto tween = inLocal ? engine::Tweens::RotateLocal(transform, inVector, inDuration)
                         : engine::Tweens::Rotate(transform, inVector, inDuration);
    tween->SetRelative(inRelative);
    tween->SetDelay(inDelay);
    tween->SetEase(inEaseType);
    // Ownership of the tween passes on here, so any further setting belongs above this call.
    SetupTween(std::move(tween), inCompletion, std::move(inCallbackMethod));
}
