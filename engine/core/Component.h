#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object. The object owns it.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    // The scene object's name: components are known by their object's name.
    const std::string& Name() const;

    template <typename T>
    T* GetComponent() const;

protected:
    // Hooks the owner calls as its state changes; behaviours turn them into
    // the lifecycle callbacks.
    virtual void HandleAttached() {}
    virtual void HandleActivated() {}
    virtual void HandleDeactivated() {}
    virtual void HandleDestroying() {}

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
};

}  // namespace engine

// GetComponent<T> is defined with the scene object; a user of a component sees
// that definition too (an undefined template would fail to link in optimised builds).
#include "engine/core/GameObject.h"
