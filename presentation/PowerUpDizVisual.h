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
    // Seconds, 0 or more, that the target's break waits on behalf of this power-up.
    virtual float GetBreakAnimationDelayForIAttacker(const BoardItem* target) = 0;
    // The animation of the target's break on behalf of this power-up.
    virtual KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForIAttacker(
        const BoardItem* target);

protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
    bool _ShouldUpdateGoalAfterBreakAnimationOverride() const override { return true; }

    // A serial command in which the target's visual shrinks away; empty for a
    // target without a visual.
    static std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> MakeTargetShrink(
        const BoardItem* target);
    // Cells between the power-up and the target (|dx| + |dy|); 0 for either missing.
    int DistanceTo(const BoardItem* target) const;
};
