#pragma once

#include "commands/setters/GameObjectSetVector3PropertyCommand.h"

// Sets a scene object's local scale at once.
class GameObjectSetScale : public GameObjectSetVector3PropertyCommand {
public:
    GameObjectSetScale(engine::GameObject* gameObject, const engine::Vector3& newValue)
        : GameObjectSetVector3PropertyCommand(gameObject, newValue) {}

protected:
    void SetProperty(engine::GameObject& gameObject) override;
};
