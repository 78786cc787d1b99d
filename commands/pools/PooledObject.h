#pragma once

#include <memory>

#include "commands/pools/IPooledComponent.h"
#include "engine/core/Behaviour.h"

// On every instance of a scene-object pool: knows the pool the instance came
// from and returns it there, once. From the moment the instance is being
// returned until it is handed out (or enabled) again, further returns through it
// do nothing, so a Despawn followed by another, or by the object's destruction,
// returns the instance once.
class PooledObject : public engine::Behaviour, public IPooledComponent {
public:
    PooledObject() = default;

    std::shared_ptr<GameObjectPool> Pool() const override { return _pool; }
    void SetPool(std::shared_ptr<GameObjectPool> pool) { _pool = std::move(pool); }
    bool IsDespawning() const { return _isDespawning; }

    // Returns the instance to its pool unless it is already being returned or
    // knows no pool.
    void Despawn();

    void OnSpawned(const std::shared_ptr<GameObjectPool>& fromPool) override;
    void OnDespawned() override;

protected:
    void OnEnable() override;
    // A handed-out instance destroyed (with its scene, say) returns itself: the
    // pool forgets it as handed out and drops the dead entry when it pops it.
    void OnDestroy() override;

private:
    std::shared_ptr<GameObjectPool> _pool;
    bool _isDespawning = false;
};
