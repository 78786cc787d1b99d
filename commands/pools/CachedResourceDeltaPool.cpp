/*
 * Forwards spawns and returns to one pool, resolved by resource name on the first call that needs
 * it and then kept.
 */
#include "commands/pools/CachedResourceDeltaPool.h"

#include <utility>

#include "commands/pools/DeltaPoolController.h"

CachedResourceDeltaPool::CachedResourceDeltaPool(std::string resourceName)
    : _resourceName(std::move(resourceName)) {}

std::shared_ptr<DeltaPool> CachedResourceDeltaPool::Pool() {
    if (!_pool_)
        _pool_ = DeltaPoolController::GetOrCreatePoolForResource(_resourceName, 1, 1);
    return _pool_;
}

engine::GameObject* CachedResourceDeltaPool::Spawn(engine::Transform* parent) {
    engine::GameObject* instance = Pool()->Spawn(parent, true);
    // Set after the spawn, because keeping world values under a scaled parent alters the local
    // scale, for example from 1 to 0.5 under a parent scaled by 2.
    instance->GetTransform()->SetLocalScale(engine::Vector3::One());
    return instance;
}

void CachedResourceDeltaPool::Despawn(const engine::Ref<engine::GameObject>& toDespawn) {
    Pool()->Despawn(toDespawn);
}

void CachedResourceDeltaPool::DespawnAll() {
    Pool()->DespawnAll();
}
