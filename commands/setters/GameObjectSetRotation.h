#pragma once

#include "commands/setters/GameObjectSetVector3PropertyCommand.h"

// Sets a scene object's local rotation (`local`) or world rotation at once, to
// the rotation whose Euler angles in degrees are the new value.
class GameObjectSetRotation : public GameObjectSetVector3PropertyCommand {
public:
    GameObjectSetRotation(engine::GameObject* gameObject, const engine::Vector3& newValue,
                          bool local)
        : GameObjectSetVector3PropertyCommand(gameObject, newValue), _local(local) {}

protected:
    void SetProperty(engine::GameObject& gameObject) override;

private:
    bool _local;
};
