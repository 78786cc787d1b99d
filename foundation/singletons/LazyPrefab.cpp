/*
 * Creates the template's copy on demand and places it under the given parent.
 */
#include "foundation/singletons/LazyPrefab.h"

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"

engine::GameObject* LazyPrefab::GetOrInstantiateInstance(engine::Transform* parent) {
    // A live copy is returned as it is and the parent argument is ignored; once the reference
    // reads null, the next call instantiates again.
    if (engine::GameObject* live = _instance.Get())
        return live;
    _instance = engine::Resources::Instantiate(_template);
    engine::GameObject* instance = _instance.Get();
    if (!instance || !parent)
        return instance;
    engine::Transform* transform = instance->GetTransform();
    transform->SetParent(parent, false);
    transform->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    transform->SetLocalScale(engine::Vector3::One());
    return instance;
}
