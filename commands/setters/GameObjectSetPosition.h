#pragma once

#include "commands/setters/GameObjectSetVector3PropertyCommand.h"

// Sets a scene object's local position (`local`) or world position at once.
class GameObjectSetPosition : public GameObjectSetVector3PropertyCommand {
public:
    GameObjectSetPosition(engine::GameObject* gameObject, const engine::Vector3& newValue,
                          bool local)
        : GameObjectSetVector3PropertyCommand(gameObject, newValue), _local(local) {}

protected:
    void SetProperty(engine::GameObject& gameObject) override;

private:
    bool _local;
};
