#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "foundation/logging/TypeName.h"

namespace KeloUtilities {

// Makes scene objects that exist for one component.
class GameObjectUtils {
public:
    GameObjectUtils() = delete;

    // A new empty object at the scene root with a new T. Without a name the object is named
    // after T's namespace-qualified name followed by "GO".
    template <typename T>
    static T* CreateComponentWithGameObject(std::optional<std::string> gameObjectName = {}) {
        return MakeObject<T>(std::move(gameObjectName))->template AddComponent<T>();
    }

    // The same with two components, T1 added first; the default name comes from T1.
    template <typename T1, typename T2>
    static std::pair<T1*, T2*> CreateComponentWithGameObject(
        std::optional<std::string> gameObjectName = {}) {
        engine::GameObject* object = MakeObject<T1>(std::move(gameObjectName));
        T1* first = object->AddComponent<T1>();
        T2* second = object->AddComponent<T2>();
        return {first, second};
    }

private:
    template <typename T>
    static engine::GameObject* MakeObject(std::optional<std::string> gameObjectName) {
        std::string name =
            gameObjectName ? std::move(*gameObjectName) : TypeName::FullNameOf(typeid(T)) + "GO";
        return engine::GameObject::Create(std::move(name));
    }
};

}  // namespace KeloUtilities
