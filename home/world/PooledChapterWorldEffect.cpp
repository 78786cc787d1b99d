/*
 * Lazily fetches a shared pool by resource key and holds on to one object spawned from it.
 */
#include "home/world/PooledChapterWorldEffect.h"

#include <utility>

#include "commands/pools/DeltaPoolController.h"

PooledChapterWorldEffect::PooledChapterWorldEffect(engine::Transform* inEffectParent,
                                                   std::string inPrefabPath, int inPoolSize)
    : _effectParent(inEffectParent), _prefabName(std::move(inPrefabPath)), _poolSize(inPoolSize) {}

std::shared_ptr<DeltaPool> PooledChapterWorldEffect::Pool() {
    if (!_pool)
        _pool = DeltaPoolController::GetOrCreatePoolForResource(PoolKey(), _poolSize, 1);
    return _pool;
}

engine::GameObject* PooledChapterWorldEffect::PooledObject() {
    // Once the reference no longer resolves, the next call spawns again.
    if (engine::GameObject* existing = _pooledObject_.Get())
        return existing;
    std::shared_ptr<DeltaPool> pool = Pool();
    if (!pool)
        return nullptr;
    engine::GameObject* spawned = pool->Spawn(_effectParent.Get(), true);
    if (!spawned)
        return nullptr;
    // A pooled object may still carry the scale and position of an earlier use.
    spawned->GetTransform()->SetLocalScale(engine::Vector3::One());
    spawned->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    // Stored only on success, so a failed spawn is tried again on the next call.
    _pooledObject_ = spawned;
    return spawned;
}
