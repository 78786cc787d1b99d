#pragma once

#include <concepts>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/game/IInputModeAware.h"

// A weak handle to a scene component that listens to input modes. The listeners of the
// game's input mode are components that the scene or the director's clean-up can destroy
// at any time; through this handle a destroyed one simply reads as missing.
class InputModeAwareRef {
public:
    InputModeAwareRef() = default;

    template <class TComponent>
    requires std::derived_from<TComponent, engine::Component> &&
        std::derived_from<TComponent, IInputModeAware>
        InputModeAwareRef(TComponent* component)  // NOLINT: converting on purpose
        : _component(component), _listener(component) {}

    // The listener, or null when none was set or its component is gone or going: one whose
    // destruction was asked for this frame hears no more modes.
    IInputModeAware* Get() const { return IsAlive() ? _listener : nullptr; }
    // The component, or null when none was set or it is gone or going.
    engine::Component* GetComponent() const { return IsAlive() ? _component.Get() : nullptr; }
    bool IsAlive() const {
        const engine::Component* component = _component.Get();
        return component && !component->IsDestroyRequested();
    }
    explicit operator bool() const { return IsAlive(); }

    void Reset() { *this = InputModeAwareRef(); }

private:
    engine::Ref<engine::Component> _component;
    IInputModeAware* _listener = nullptr;
};
