#pragma once

#include <concepts>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A weak handle to a scene component seen through one of its interfaces. The game's
// listeners and its UI are components that the scene or the director's clean-up can
// destroy at any time; through this handle a destroyed one simply reads as missing.
template <class TInterface>
class ComponentInterfaceRef {
public:
    ComponentInterfaceRef() = default;

    template <class TComponent>
    requires std::derived_from<TComponent, engine::Component> &&
        std::derived_from<TComponent, TInterface>
        ComponentInterfaceRef(TComponent* component)  // NOLINT: converting on purpose
        : _component(component), _interface(component) {}

    // The interface, or null when none was set or its component is gone or going: one
    // whose destruction was asked for this frame hears nothing more.
    TInterface* Get() const { return IsAlive() ? _interface : nullptr; }
    // The component, or null when none was set or it is gone or going.
    engine::Component* GetComponent() const { return IsAlive() ? _component.Get() : nullptr; }
    bool IsAlive() const {
        const engine::Component* component = _component.Get();
        return component && !component->IsDestroyRequested();
    }
    explicit operator bool() const { return IsAlive(); }

    void Reset() { *this = ComponentInterfaceRef(); }

private:
    engine::Ref<engine::Component> _component;
    TInterface* _interface = nullptr;
};
