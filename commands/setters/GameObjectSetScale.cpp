/*
 * Writes the new value to the object's transform as its local scale.
 */
#include "commands/setters/GameObjectSetScale.h"

#include "engine/core/Transform.h"

void GameObjectSetScale::SetProperty(engine::GameObject& gameObject) {
    gameObject.GetTransform()->SetLocalScale(NewValue());
}
