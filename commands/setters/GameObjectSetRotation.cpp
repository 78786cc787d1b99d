/*
 * Turns the new value, read as Euler angles, into a quaternion and writes it to the transform as
 * its local or world rotation.
 */
#include "commands/setters/GameObjectSetRotation.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void GameObjectSetRotation::SetProperty(engine::GameObject& gameObject) {
    const engine::Quaternion rotation = engine::Quaternion::Euler(NewValue());
    if (_local) {
        gameObject.GetTransform()->SetLocalRotation(rotation);
    } else {
        gameObject.GetTransform()->SetRotation(rotation);
    }
}
