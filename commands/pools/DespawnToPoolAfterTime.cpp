/*
 * Times one hand-out: OnSpawned stores the pool and the due time, Update returns the object after
 * it, and OnDespawned clears the pool, which keeps Update idle until the next hand-out.
 */
#include "commands/pools/DespawnToPoolAfterTime.h"

#include "commands/pools/GameObjectPool.h"
#include "engine/core/Time.h"

void DespawnToPoolAfterTime::OnSpawned(const std::shared_ptr<GameObjectPool>& fromPool) {
    _pool = fromPool;
    _deathTime = engine::Time::ElapsedTime() + lifeTime;
}

void DespawnToPoolAfterTime::OnDespawned() {
    _pool = nullptr;
}

void DespawnToPoolAfterTime::Update() {
    if (!_pool || !(engine::Time::ElapsedTime() > _deathTime))
        return;
    // Held: the return clears the field.
    std::shared_ptr<GameObjectPool> pool = _pool;
    pool->Despawn(engine::Ref<engine::GameObject>(GetGameObject()));
}
