/*
 * Looks the object up at execution, passes it to the subclass's setter and completes.
 */
#include "commands/setters/GameObjectSetVector3PropertyCommand.h"

void GameObjectSetVector3PropertyCommand::Execute() {
    if (engine::GameObject* object = _gameObject.Get())
        SetProperty(*object);
    OnComplete();
}
