#pragma once

#include "commands/core/Command.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// A command that sets one vector of a scene object at once and completes, all
// inside Execute (the shake restores with these, progress meters jump with
// them). An object that is gone by then is left alone; the command still
// completes.
class GameObjectSetVector3PropertyCommand : public KeloDesignPatterns::Command::Command {
public:
    void Execute() override;

protected:
    GameObjectSetVector3PropertyCommand(engine::GameObject* inGameObject,
                                        const engine::Vector3& newValue)
        : _gameObject(inGameObject), _newValue(newValue) {}

    // Sets the property of the (existing) object to `_newValue`.
    virtual void SetProperty(engine::GameObject& gameObject) = 0;

    const engine::Vector3& NewValue() const { return _newValue; }

private:
    engine::Ref<engine::GameObject> _gameObject;
    engine::Vector3 _newValue;
};
