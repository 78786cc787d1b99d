#pragma once

#include <array>

#include "presentation/BoardItemVisual.h"
#include "presentation/BoardVisualServices.h"

// The picture of a block tile, one sprite per life: splinters and a knock on
// each hit it survives; its own quick shrink in a burst when it breaks,
// whatever broke it, and its goal display counts down right after.
class BlockTileVisual : public BoardItemVisual {
public:
    static constexpr float BREAK_SHRINK_DURATION = 0.15f;
    static constexpr std::array<BoardVisualServices::SfxId, 6> _blockHits{
        BoardVisualServices::SfxId::BlockHit_01, BoardVisualServices::SfxId::BlockHit_02,
        BoardVisualServices::SfxId::BlockHit_03, BoardVisualServices::SfxId::BlockHit_04,
        BoardVisualServices::SfxId::BlockHit_05, BoardVisualServices::SfxId::BlockHit_06};

    void Hit(IAttacker* attacker) override;
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;

protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
    bool _ShouldUpdateGoalAfterBreakAnimationOverride() const override { return true; }

    virtual const char* _HitParticles() const { return "BlockHitParticles"; }
    // A random one of the block's knocks.
    virtual BoardVisualServices::SfxId _HitSFX();
    virtual const char* _BreakParticles() const { return "BlockBreakParticles"; }
    virtual BoardVisualServices::SfxId _BreakSFX() const {
        return BoardVisualServices::SfxId::Block_Break;
    }
};
