#pragma once

#include "presentation/MeteorProjectilePair.h"

// The pair of a meteor that attacks its column: a top and a bottom projectile.
class MeteorProjectileVertical : public MeteorProjectilePair {
public:
    static constexpr std::size_t TOP = 0;
    static constexpr std::size_t BOTTOM = 1;
    // The shrink starts this long into the attack.
    static constexpr float SHRINK_DELAY = 0.7f;

    // Template wiring.
    void SetProjectiles(engine::GameObject* top, engine::GameObject* bottom) {
        SetProjectile(TOP, top);
        SetProjectile(BOTTOM, bottom);
    }
    engine::GameObject* TopProjectile() const { return ProjectileAt(TOP); }
    engine::GameObject* BottomProjectile() const { return ProjectileAt(BOTTOM); }
    engine::Vector3 GetTargetLocationForTopProjectile() const { return TargetLocationFor(TOP); }
    engine::Vector3 GetTargetLocationForBottomProjectile() const {
        return TargetLocationFor(BOTTOM);
    }

protected:
    const EndLayout& Layout(std::size_t end) const override;
    float ShrinkDelay() const override { return SHRINK_DELAY; }
};
