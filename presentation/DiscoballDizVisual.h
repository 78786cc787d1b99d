#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"
#include "presentation/PowerUpDizVisual.h"

class ClassicDizVisual;

// When a discoball's projectile to a cell leaves and when the target there breaks.
struct DiscoProjectileDelayData {
    float visualDelay = 0.0f;
    float projectileDelay = 0.0f;
};

// The picture of a discoball: when set off it swells and fades while a sparkle
// flies to each plain diz it attacks, one after another, and each target breaks
// as its sparkle arrives, with a hit effect and one of the missile explosions.
class DiscoballDizVisual : public PowerUpDizVisual {
public:
    static constexpr float _DELAY_BEFORE_PROJECTILES = 0.2f;
    static constexpr float _DELAY_BETWEEN_ITEM_HITS = 0.08f;
    static constexpr float _DURATION_OF_PROJECTILE_MOVE = 0.7f;
    static constexpr const char* DUPLICATE_TARGET_MESSAGE =
        "A discoball already sends a projectile to cell ";
    static constexpr const char* PROJECTILE_EFFECT = "DiscoballProjectile";
    static constexpr float GROWN_SCALE = 1.5f;
    static constexpr float GROW_DURATION = 1.0f;
    static constexpr float FADE_DELAY = 0.65f;
    static constexpr float FADE_DURATION = 0.35f;
    // A sparkle goes back to its pool this long after it lands.
    static constexpr float PROJECTILE_RECYCLE_DELAY = 1.0f;
    static constexpr float GOAL_FLIGHT_PAUSE = 0.15f;
    static constexpr float TARGET_FADE_DURATION = 0.35f;
    static constexpr std::array<AudioPlayer::SFX_IDs, 4> explosionSounds{
        AudioPlayer::SFX_IDs::MissileExplosion_01, AudioPlayer::SFX_IDs::MissileExplosion_02,
        AudioPlayer::SFX_IDs::MissileExplosion_03, AudioPlayer::SFX_IDs::MissileExplosion_04};

    // A visual from the pool starts a new attack: no delays, no targets.
    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;

    AudioPlayer::SFX_IDs CreationSoundFX() const override {
        return AudioPlayer::SFX_IDs::Discoball_Create;
    }
    // The moment the projectile to the target's cell arrives.
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;
    // The trigger sound, the swell and fade, and a sparkle to every recorded
    // plain diz.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;
    // The hit effect with a missile explosion; then the target fades to clear
    // white, or flies to its goal display.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForIAttacker(
        const BoardItem* target) override;
    // The cell's delays, fixed on first request: the n-th cell asked for sends
    // its projectile after n * 0.08 + 0.2 s and breaks 0.7 s later.
    DiscoProjectileDelayData GetDelayDataForIndices(IntVector2 indices);

    // Records the classic diz a projectile flies to. A cell is recorded once per
    // attack; a second record is logged as an error and ignored (the first stays).
    bool AddClassicVisualTargetForProjectile(IntVector2 indices, ClassicDizVisual* visual);

    // The plain davi the projectiles fly to, by cell.
    std::unordered_map<IntVector2, engine::Ref<ClassicDizVisual>>
        cachedClassicVisualTargetsForProjectiles;

protected:
    // The discoball's target animation, as a serial the super discoball can
    // append to.
    std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> MakeTargetAnimation(
        const BoardItem* target);

private:
    // A sparkle shown on the discoball at once that flies to `target` when
    // its cell's turn comes; null when the effect cannot be placed.
    KeloDesignPatterns::Command::CommandPtr GetProjectileAnimation(IntVector2 indices,
                                                                   BoardItemVisual& target);
    std::uint32_t NextPick() { return static_cast<std::uint32_t>(_effectRandom()); }

    // The curves and sounds are picked from a generator of the visual's own,
    // so that how a turn is shown never changes what the board draws next.
    static constexpr std::uint32_t EFFECT_SEED = 20261;
    std::minstd_rand _effectRandom{EFFECT_SEED};
    int _delayIndex = 0;
    std::unordered_map<IntVector2, DiscoProjectileDelayData> _cachedDelaysForIndices;
};
