#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "presentation/PowerUpDizVisual.h"

// What one of a plane's projectiles flies to: the visual of its remote target
// and, for a combo plane, the visual of the power-up it drops there.
struct AirplaneProjectileTarget {
    int projectileIndex = 0;
    engine::Ref<BoardItemVisual> remoteTargetItemVisual;
    engine::Ref<BoardItemVisual> remoteTargetHiddenPowerUpVisual;

    bool IsComboReady() const { return remoteTargetHiddenPowerUpVisual.Get() != nullptr; }
    void Clear() { *this = AirplaneProjectileTarget{}; }
};

// The picture of an airplane: its neighbours break at once, its remote target
// when its projectile lands, and a dropped power-up once it has popped in.
class AirplaneDizVisual : public PowerUpDizVisual {
public:
    static constexpr float _DURATION_OF_PLANE_MOVE = 1.35f;
    static constexpr float _DELAY_BETWEEN_PROJECTILES = 0.25f;
    // A dropped power-up pops in over the removal duration after a short pause.
    static constexpr float HIDDEN_POWER_UP_EXTRA_DELAY = REMOVAL_SHRINK_DURATION + 0.1f;

    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;

    // 0 for an item no projectile flies to; else the moment its projectile
    // lands, and for a dropped power-up the end of its pop-in as well.
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;

    // Records the projectile's remote target (and the power-up dropped there).
    // The plane has one projectile and ignores the index.
    virtual void SetRemoteObject(int projectileIndex, BoardItemVisual* remoteItemVisual,
                                 BoardItemVisual* detatchedVisual);
    virtual bool IsTargetRemote(const BoardItem* target) const;
    // The projectile flying to the target (to the diz of a soil or grass
    // target's cell), or null.
    const AirplaneProjectileTarget* GetProjectileForTarget(const BoardItem* target) const;

    const AirplaneProjectileTarget& Projectile() const { return _projectile; }

protected:
    virtual const AirplaneProjectileTarget* ProjectileForVisual(
        const BoardItemVisual* targetVisual) const;
    virtual void ClearProjectiles() { _projectile.Clear(); }

    AirplaneProjectileTarget _projectile;
};
