#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"

namespace engine {

// Delivers an event to the components of an object that implement a handler
// interface. Handlers may destroy or deactivate anything, the target included:
// the handlers are collected first and each is called only while it is still
// there and (for behaviours) active and enabled. Each call runs guarded, so a
// handler that throws is logged and the others still run.
class ExecuteEvents {
public:
    // Calls `call(handler)` for every handler of type THandler on `target`, in
    // component order. Returns whether there was one.
    template <typename THandler, typename F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target || !target->IsAlive() || !target->ActiveInHierarchy())
            return false;
        std::vector<std::pair<Ref<Component>, THandler*>> handlers;
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* component = target->ComponentAt(i);
            if (!Receives(component))
                continue;
            if (auto* handler = dynamic_cast<THandler*>(component))
                handlers.emplace_back(Ref<Component>(component), handler);
        }
        for (auto& [component, handler] : handlers) {
            // A plain copy: clang 14 cannot capture a structured binding.
            THandler* target = handler;
            if (Receives(component.Get()))
                Guarded("Pointer event", [&] { call(*target); });
        }
        return !handlers.empty();
    }

    // Whether `target` has a component that would take THandler events now.
    template <typename THandler>
    static bool CanHandle(const GameObject* target) {
        if (!target || !target->IsAlive() || !target->ActiveInHierarchy())
            return false;
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* component = target->ComponentAt(i);
            if (Receives(component) && dynamic_cast<THandler*>(component))
                return true;
        }
        return false;
    }

    // The first object from `start` up through its parents that can take
    // THandler events; null when none can.
    template <typename THandler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* object = start; object; object = object->Parent()) {
            if (CanHandle<THandler>(object))
                return object;
        }
        return nullptr;
    }

    // Delivers to the first object from `start` upwards that can take the
    // event; returns that object, or null when none could.
    template <typename THandler, typename F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* handler = GetEventHandler<THandler>(start);
        if (handler)
            Execute<THandler>(handler, std::forward<F>(call));
        return handler;
    }

private:
    static bool Receives(const Component* component) {
        if (!component || !component->IsAlive() || component->IsDestroyRequested())
            return false;
        const GameObject* owner = component->GetGameObject();
        if (!owner || !owner->ActiveInHierarchy())
            return false;
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component))
            return behaviour->Enabled();
        return true;
    }
};

}  // namespace engine
