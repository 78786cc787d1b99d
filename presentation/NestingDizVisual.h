#pragma once

#include <memory>

#include "commands/core/ParallelCommand.h"
#include "presentation/BoardItemVisual.h"

// The picture of a nesting diz: its own break (the diz vanishes and its baby
// bomb grows in its place during the break) whatever broke it, and its goal
// display counts down right after that break.
class NestingDizVisual : public BoardItemVisual {
public:
    static constexpr float DURATION_OF_BREAK_ANIMATION = 0.4f;
    static constexpr float _DURATION_OF_SCALE_UP_ANIMATION = 0.3f;

    void Initialize(BoardItem* onBoardItem) override;
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;
    // Reveals the baby bomb (made at zero scale) as part of the break animation.
    void CollectAndQueueBombVisual(BoardItemVisual* bombVisual);

protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
    bool _ShouldUpdateGoalAfterBreakAnimationOverride() const override { return true; }

private:
    std::shared_ptr<KeloDesignPatterns::Command::ParallelCommand> _cachedBreakAnimation;
};
