#pragma once

#include "presentation/BoardItemVisual.h"

// The picture of a block tile, one sprite per life: its own quick shrink when it
// breaks whatever broke it, and its goal display counts down right after.
class BlockTileVisual : public BoardItemVisual {
public:
    static constexpr float BREAK_SHRINK_DURATION = 0.15f;

    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;

protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
    bool _ShouldUpdateGoalAfterBreakAnimationOverride() const override { return true; }
};
