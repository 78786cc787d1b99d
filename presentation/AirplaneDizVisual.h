#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "presentation/AirplaneProjectile.h"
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

// The picture of an airplane, posed at 45 degrees: its neighbours break at
// once, its remote target when its rocket lands, and a dropped power-up once it
// has popped in. When it is set off its rockets take off and the plane's own
// body goes with them; without a remote target it shrinks where it stands.
class AirplaneDizVisual : public PowerUpDizVisual {
public:
    static constexpr float _DURATION_OF_PLANE_MOVE = 1.35f;
    static constexpr float _DELAY_BETWEEN_PROJECTILES = 0.25f;
    // A dropped power-up pops in over the removal duration after a short pause.
    static constexpr float HIDDEN_POWER_UP_EXTRA_DELAY = REMOVAL_SHRINK_DURATION + 0.1f;

    static constexpr float POSE_DEGREES = 45.0f;
    static constexpr float TARGET_FADE_DURATION = 0.1f;
    static constexpr float GOAL_FLIGHT_PAUSE = 0.1f;

    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;
    void Initialize(BoardItem* onBoardItem) override;
    AudioPlayer::SFX_IDs CreationSoundFX() const override {
        return AudioPlayer::SFX_IDs::Airplane_Create;
    }
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;
    // The hit effect (with the explosion sound at a remote target), then the
    // target fades to clear white or flies to its goal display.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForIAttacker(
        const BoardItem* target) override;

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
    // The rocket object of projectile `index`; null when the template has none.
    AirplaneProjectile* RocketAt(int index) const;

    // Template wiring: one rocket per projectile, in launch order.
    std::vector<engine::Ref<AirplaneProjectile>> rockets;

protected:
    // As many as a super airplane fires.
    static constexpr std::size_t MAX_PROJECTILES = 3;
    using ProjectileList = std::array<const AirplaneProjectileTarget*, MAX_PROJECTILES>;
    // Fills `into` from the front, without a list of its own for each break,
    // and answers how many it filled.
    virtual std::size_t Projectiles(ProjectileList& into) const {
        into[0] = &_projectile;
        return 1;
    }
    KeloDesignPatterns::Command::CommandPtr GetFullRocketAnimation(
        const AirplaneProjectileTarget& projectile);

    virtual const AirplaneProjectileTarget* ProjectileForVisual(
        const BoardItemVisual* targetVisual) const;
    virtual void ClearProjectiles() { _projectile.Clear(); }

    AirplaneProjectileTarget _projectile;
};
