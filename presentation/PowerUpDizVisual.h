#pragma once

#include <memory>

#include "commands/core/SerialCommand.h"
#include "foundation/grid/IntVector2.h"
#include "presentation/BoardItemVisual.h"

// The picture of a power-up diz. When the power-up breaks it always plays its
// own break, never the one its attacker offers; acting as the attacker of other
// items it decides how long each target waits before breaking (growing with
// distance or with the projectile that reaches it) and what the target plays
// as it breaks.
//
// The kinds give the delays; the target animation here is the target shrinking
// away, which the kinds' own effects replace as they grow.
class PowerUpDizVisual : public BoardItemVisual {
public:
    // A power-up made by a match pops in this long after its creation sound.
    static constexpr float CREATION_POP_DELAY = 0.1f;
    // The hit effect every projectile and beam leaves at its target.
    static constexpr const char* TARGET_HIT_EFFECT = "MiscItemHit";
    // It goes back to its pool this long after it is shown.
    static constexpr float TARGET_HIT_RECYCLE_DELAY = 3.0f;

    // The sound of the kind's creation.
    virtual AudioPlayer::SFX_IDs CreationSoundFX() const = 0;
    // Seconds, 0 or more, that the target's break waits on behalf of this power-up.
    virtual float GetBreakAnimationDelayForIAttacker(const BoardItem* target) = 0;
    // The animation of the target's break on behalf of this power-up.
    virtual KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForIAttacker(
        const BoardItem* target);

protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
    bool _ShouldUpdateGoalAfterBreakAnimationOverride() const override { return true; }
    // The creation sound, then a bouncing pop-in after a short pause.
    void AppendRevealGrowth(KeloDesignPatterns::Command::SerialCommand& reveal) override;

    // Adds to `animation` the activation of a hit effect at the target and its
    // return to the pool.
    void AddTargetHitEffect(const BoardItem& target,
                            KeloDesignPatterns::Command::SerialCommand& animation);
    static bool IsPowerUp(const BoardItem& item);

    // A serial command in which the target's visual shrinks away; empty for a
    // target without a visual.
    static std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> MakeTargetShrink(
        const BoardItem* target);
    // Cells between the power-up and the target (|dx| + |dy|); 0 for either missing.
    int DistanceTo(const BoardItem* target) const;
};
