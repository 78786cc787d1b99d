#pragma once

#include <memory>

#include "commands/pools/IPooledComponent.h"
#include "engine/core/Behaviour.h"

// Returns its pooled object to its pool once `lifeTime` seconds of scaled game
// time have passed since it was handed out (on the first frame strictly after).
class DespawnToPoolAfterTime : public engine::Behaviour, public IPooledComponent {
public:
    explicit DespawnToPoolAfterTime(float inLifeTime = 0.0f) : lifeTime(inLifeTime) {}

    std::shared_ptr<GameObjectPool> Pool() const override { return _pool; }
    void OnSpawned(const std::shared_ptr<GameObjectPool>& fromPool) override;
    void OnDespawned() override;

    // Seconds between hand-out and return; editor data of the template.
    float lifeTime;

protected:
    void Update() override;

private:
    float _deathTime = 0.0f;
    std::shared_ptr<GameObjectPool> _pool;
};
