/*
 * Writes the new value to the object's transform as its local or world position, as `_local`
 * chooses.
 */
#include "commands/setters/GameObjectSetPosition.h"

#include "engine/core/Transform.h"

void GameObjectSetPosition::SetProperty(engine::GameObject& gameObject) {
    if (_local) {
        gameObject.GetTransform()->SetLocalPosition(NewValue());
    } else {
        gameObject.GetTransform()->SetPosition(NewValue());
    }
}
