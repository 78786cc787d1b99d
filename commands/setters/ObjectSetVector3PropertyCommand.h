#pragma once

#include "commands/core/Command.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// The same as GameObjectSetVector3PropertyCommand for any engine object (a
// component, say): SetProperty and complete, inside Execute; an object that is
// gone is left alone.
class ObjectSetVector3PropertyCommand : public KeloDesignPatterns::Command::Command {
public:
    void Execute() override;

protected:
    ObjectSetVector3PropertyCommand(engine::Object* inObject, const engine::Vector3& newValue)
        : _gameObject(inObject), _newValue(newValue) {}

    virtual void SetProperty(engine::Object& object) = 0;

    const engine::Vector3& NewValue() const { return _newValue; }

private:
    engine::Ref<engine::Object> _gameObject;
    engine::Vector3 _newValue;
};
