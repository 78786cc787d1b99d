#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

namespace KeloUtilities {

// Helpers over scene objects, the object first. The interface look-ups also take a
// component and then work on its object. Components being destroyed are never found.
class GameObjectExtensions {
public:
    GameObjectExtensions() = delete;

    // The object's layer, then every descendant's, depth-first in sibling order.
    static void SetLayerRecursive(engine::GameObject* thisObject, int layer);
    // Flips the object's own active flag (not its activity in the hierarchy).
    static void ToggleActive(engine::GameObject* gameObject);

    // The first ancestor's T, from the parent up to the root; inactive ones are looked at too.
    template <typename T>
    static T* GetComponentInParentDontCheckSelf(engine::GameObject* thisObject) {
        return FirstInChain<T>(Require(thisObject).Parent());
    }
    template <typename T>
    static T* GetComponentInParentDontCheckSelf(engine::Component* component) {
        return GetComponentInParentDontCheckSelf<T>(ObjectOf(component));
    }
    // The same walk starting at the object itself.
    template <typename T>
    static T* GetComponentInParentIncludeInactive(engine::GameObject* thisObject) {
        return FirstInChain<T>(&Require(thisObject));
    }

    template <typename T>
    static T* GetComponentWithInterface(engine::GameObject* gameObject) {
        static_assert(std::is_polymorphic_v<T>, "look-ups by interface need a polymorphic type");
        return Require(gameObject).GetComponent<T>();
    }
    template <typename T>
    static T* GetComponentWithInterface(engine::Component* component) {
        return GetComponentWithInterface<T>(ObjectOf(component));
    }

    // The object first, then depth-first; only objects active in the hierarchy are searched.
    template <typename T>
    static T* GetComponentWithInterfaceInChildren(engine::GameObject* gameObject) {
        static_assert(std::is_polymorphic_v<T>, "look-ups by interface need a polymorphic type");
        return Require(gameObject).GetComponentInChildren<T>(false);
    }
    template <typename T>
    static T* GetComponentWithInterfaceInChildren(engine::Component* component) {
        return GetComponentWithInterfaceInChildren<T>(ObjectOf(component));
    }

    // Every T of the object, in component order.
    template <typename T>
    static std::vector<T*> GetComponentsWithInterface(engine::GameObject* gameObject) {
        static_assert(std::is_polymorphic_v<T>, "look-ups by interface need a polymorphic type");
        std::vector<T*> result;
        Require(gameObject).GetComponents<T>(result);
        return result;
    }
    template <typename T>
    static std::vector<T*> GetComponentsWithInterface(engine::Component* component) {
        return GetComponentsWithInterface<T>(ObjectOf(component));
    }

    // Every T of the object and its descendants, the object first, then depth-first.
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenWithInterface(engine::GameObject* gameObject,
                                                                bool includeInactive = false,
                                                                bool includeSelf = true) {
        static_assert(std::is_polymorphic_v<T>, "look-ups by interface need a polymorphic type");
        engine::GameObject& root = Require(gameObject);
        std::vector<T*> result;
        root.GetComponentsInChildren<T>(result, includeInactive);
        if (!includeSelf)
            std::erase_if(result, [&](T* found) { return ObjectOfFound(found) == &root; });
        return result;
    }
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenWithInterface(engine::Component* component,
                                                                bool includeInactive = false,
                                                                bool includeSelf = true) {
        return GetComponentsInChildrenWithInterface<T>(ObjectOf(component), includeInactive,
                                                       includeSelf);
    }

private:
    static engine::GameObject& Require(engine::GameObject* object) {
        if (!object)
            throw engine::NullReferenceException();
        return *object;
    }
    static engine::GameObject* ObjectOf(engine::Component* component) {
        if (!component)
            throw engine::NullReferenceException();
        return component->GetGameObject();
    }
    // The object a found component sits on; interfaces reach the component by cross-cast.
    template <typename T>
    static engine::GameObject* ObjectOfFound(T* found) {
        auto* component = dynamic_cast<engine::Component*>(found);
        return component ? component->GetGameObject() : nullptr;
    }
    template <typename T>
    static T* FirstInChain(engine::GameObject* start) {
        for (engine::GameObject* object = start; object; object = object->Parent()) {
            if (T* found = object->GetComponent<T>())
                return found;
        }
        return nullptr;
    }
};

}  // namespace KeloUtilities
