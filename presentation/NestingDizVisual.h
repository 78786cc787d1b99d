#pragma once

#include <array>
#include <memory>

#include "commands/core/ParallelCommand.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardVisualServices.h"

// The picture of a nesting diz: its own break (the diz vanishes in a burst of
// shell and its baby bomb grows in its place during the break) whatever broke
// it, and its goal display counts down right after that break. Each hit it
// survives cracks it further and sounds higher the more lives it has left.
class NestingDizVisual : public BoardItemVisual {
public:
    static constexpr float DURATION_OF_BREAK_ANIMATION = 0.4f;
    static constexpr float _DURATION_OF_SCALE_UP_ANIMATION = 0.3f;
    static constexpr const char* PARTICLES = "NestingParticles";
    // The hit sounds by lives left after the hit: one, two (and more).
    static constexpr std::array<BoardVisualServices::SfxId, 2> _nestingHits{
        BoardVisualServices::SfxId::NestingHit_02, BoardVisualServices::SfxId::NestingHit_03};

    void Initialize(BoardItem* onBoardItem) override;
    void Hit(IAttacker* attacker) override;
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;
    // Reveals the baby bomb (made at zero scale) as part of the break animation.
    void CollectAndQueueBombVisual(BoardItemVisual* bombVisual);
    // The hit sound for that many lives left: a nesting diz with more lives
    // than it has sounds for takes the highest, none takes the lowest.
    static BoardVisualServices::SfxId HitSoundFor(int livesRemaining);

protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
    bool _ShouldUpdateGoalAfterBreakAnimationOverride() const override { return true; }

private:
    std::shared_ptr<KeloDesignPatterns::Command::ParallelCommand> _cachedBreakAnimation;
    // The lives read when the latest hit was queued; its sound plays by them.
    int _bakedLivesRemaining = 0;
};
