/*
 * Resolves the object at execution, lets the subclass set it and completes.
 */
#include "commands/setters/ObjectSetVector3PropertyCommand.h"

void ObjectSetVector3PropertyCommand::Execute() {
    if (engine::Object* object = _gameObject.Get())
        SetProperty(*object);
    OnComplete();
}
