#pragma once

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

// A file the caller needed is not there (here: a resource template).
class FileNotFoundException : public engine::IOException {
public:
    explicit FileNotFoundException(const std::string& message) : engine::IOException(message) {}
    const char* TypeName() const noexcept override { return "FileNotFoundException"; }
};

// A component field holding one lazily made, unpooled copy of a resource
// template (a cover the home screen shows, say). The copy is made on first
// request under the given parent, with the template's own local position,
// rotation and scale, and kept.
class ResourcesPrefab {
public:
    explicit ResourcesPrefab(std::string prefabPath = {}) : _prefabPath(std::move(prefabPath)) {}

    const std::string& PrefabPath() const { return _prefabPath; }
    // The copy, or null until made (and once destroyed).
    engine::GameObject* Instance() const { return _instance.Get(); }

    // The copy, made when there is none. Throws FileNotFoundException "No prefab
    // found at path: " + the path when the resources hold no such template.
    engine::GameObject* GetOrInstantiateInstance(engine::Transform* parent);
    // The copy's component T (null when it has none).
    template <typename T>
    T* GetOrInstantiateInstance(engine::Transform* parent) {
        return GetOrInstantiateInstance(parent)->GetComponent<T>();
    }

private:
    std::string _prefabPath;
    engine::Ref<engine::GameObject> _instance;
};
