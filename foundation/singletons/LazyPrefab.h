#pragma once

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// A template instantiated on first request and kept: the template is named by
// its resource path.
class LazyPrefab {
public:
    LazyPrefab() = default;
    explicit LazyPrefab(std::string templatePath) : _template(std::move(templatePath)) {}

    const std::string& TemplatePath() const { return _template; }
    // The copy made so far, or null.
    engine::GameObject* Instance() const { return _instance.Get(); }

    // The copy, made at the scene root on first request. Under a parent it keeps
    // its local values as they were, then has them reset to the parent's origin.
    // Null (with the resource error logged) when there is no such template.
    engine::GameObject* GetOrInstantiateInstance(engine::Transform* parent = nullptr);

    // The T of the copy, or null when it has none.
    template <typename T>
    T* GetOrInstantiateInstance(engine::Transform* parent = nullptr) {
        engine::GameObject* instance = GetOrInstantiateInstance(parent);
        return instance ? instance->GetComponent<T>() : nullptr;
    }

private:
    std::string _template;
    engine::Ref<engine::GameObject> _instance;
};
