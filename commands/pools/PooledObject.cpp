#include "commands/pools/PooledObject.h"

#include "commands/pools/GameObjectPool.h"

void PooledObject::Despawn() {
    if (_isDespawning || !_pool)
        return;
    // Held: the return may drop the last other reference to the pool.
    std::shared_ptr<GameObjectPool> pool = _pool;
    pool->Despawn(this);
}

void PooledObject::OnSpawned(const std::shared_ptr<GameObjectPool>& fromPool) {
    _isDespawning = false;
    _pool = fromPool;
}

void PooledObject::OnDespawned() {
    _isDespawning = true;
}

void PooledObject::OnEnable() {
    _isDespawning = false;
}

void PooledObject::OnDestroy() {
    Despawn();
}
