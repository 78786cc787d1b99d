#pragma once

#include "presentation/PowerUpDizVisual.h"

// The picture of a blackhole (and the base of the super blackhole's and the
// baby bomb's): it explodes in place, and its targets flash white and are
// thrown outward in rings, later the further they are.
class BlackholeDizVisual : public PowerUpDizVisual {
public:
    static constexpr float _DELAY_BETWEEN_ITEM_HITS = 0.085f;
    static constexpr float _DELAY_BEFORE_EXPLOSION = 0.1f;
    // Each ring waits this share of the stagger longer than the one inside it.
    static constexpr float RING_SPREAD = 1.3f;
    // The own break lasts this long; the picture is gone at its start.
    static constexpr float EXPLOSION_DURATION = 0.65f;
    // The white copy laid over a target as it breaks.
    static constexpr const char* OVERLAY_EFFECT = "SpriteRendererAddOnTop";
    // Toward the viewer is negative depth: the explosion and the overlay lie
    // just in front of what they cover.
    static constexpr float IN_FRONT = 0.01f;
    // A target is thrown out along the line from the blackhole by this share
    // of its distance.
    static constexpr float THROW_OUT_SHARE = 0.45f;
    static constexpr float FLASH_DURATION = 0.15f;
    static constexpr float FLASH_FADE_DELAY = 0.25f;
    static constexpr float THROW_DURATION = 0.3f;
    static constexpr float THROW_DELAY = 0.05f;
    static constexpr float THROW_SHRINK_DURATION = 0.35f;
    static constexpr float GOAL_FLIGHT_PAUSE = 0.1f;

    void Initialize(BoardItem* onBoardItem) override;
    AudioPlayer::SFX_IDs CreationSoundFX() const override {
        return AudioPlayer::SFX_IDs::Blackhole_Create;
    }
    // 0.1 s, then 1.3 x 0.085 s per cell of Manhattan distance.
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;
    // The explosion with its sound; the picture vanishes at once.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;
    // A white copy of the target flashes over it, fades and is thrown outward
    // while shrinking; the target itself flies to its goal display or goes the
    // same way as its copy.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForIAttacker(
        const BoardItem* target) override;

    // The explosion effect's name and its sound.
    virtual const char* EffectPrefabPath() const { return "BombDizExplosion"; }
    virtual AudioPlayer::SFX_IDs ExplosionSFX() const {
        return AudioPlayer::SFX_IDs::Blackhole_Trigger;
    }

private:
    // The flash over a target with a sprite: the overlay's steps split into
    // the serial part (before the throw) and the parallel one (the throw).
    void AddOverlay(BoardItemVisual& visual, const engine::Vector3& moveAway, bool countsTowardGoal,
                    KeloDesignPatterns::Command::SerialCommand& serial,
                    KeloDesignPatterns::Command::ParallelCommand& parallel);
};
