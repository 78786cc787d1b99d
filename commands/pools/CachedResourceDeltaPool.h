#pragma once

#include <memory>
#include <string>

#include "commands/pools/DeltaPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// A component field naming one delta pool by the resource path of its template;
// the pool is looked up (or made, with one instance, growing by one) on first use.
class CachedResourceDeltaPool {
public:
    explicit CachedResourceDeltaPool(std::string resourceName = {});

    const std::string& ResourceName() const { return _resourceName; }
    std::shared_ptr<DeltaPool> Pool();

    // A spawned instance under `parent` keeping its world values, local scale one.
    engine::GameObject* Spawn(engine::Transform* parent);
    template <typename T>
    T* Spawn(engine::Transform* parent);
    void Despawn(const engine::Ref<engine::GameObject>& toDespawn);
    void DespawnAll();

private:
    std::string _resourceName;
    std::shared_ptr<DeltaPool> _pool_;
};

template <typename T>
T* CachedResourceDeltaPool::Spawn(engine::Transform* parent) {
    T* component = Pool()->Spawn<T>(parent, true);
    if (component)
        component->GetTransform()->SetLocalScale(engine::Vector3::One());
    return component;
}
