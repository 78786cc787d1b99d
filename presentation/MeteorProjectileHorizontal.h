#pragma once

#include "presentation/MeteorProjectilePair.h"

// The pair of a meteor that attacks its row: a left and a right projectile.
class MeteorProjectileHorizontal : public MeteorProjectilePair {
public:
    static constexpr std::size_t LEFT = 0;
    static constexpr std::size_t RIGHT = 1;
    // The shrink starts this long into the attack.
    static constexpr float SHRINK_DELAY = 0.6f;

    // Template wiring.
    void SetProjectiles(engine::GameObject* left, engine::GameObject* right) {
        SetProjectile(LEFT, left);
        SetProjectile(RIGHT, right);
    }
    engine::GameObject* LeftProjectile() const { return ProjectileAt(LEFT); }
    engine::GameObject* RightProjectile() const { return ProjectileAt(RIGHT); }
    engine::Vector3 GetTargetLocationForLeftProjectile() const { return TargetLocationFor(LEFT); }
    engine::Vector3 GetTargetLocationForRightProjectile() const { return TargetLocationFor(RIGHT); }

protected:
    const EndLayout& Layout(std::size_t end) const override;
    float ShrinkDelay() const override { return SHRINK_DELAY; }
};
