#pragma once

#include "presentation/BlockTileVisual.h"

// The picture of a chain tile, one sprite per life: links fly off on every hit
// and when it breaks.
class ChainTileVisual : public BlockTileVisual {
protected:
    const char* _HitParticles() const override { return "ChainHitParticles"; }
    BoardVisualServices::SfxId _HitSFX() override {
        return BoardVisualServices::SfxId::PipeTile_Hit;
    }
    const char* _BreakParticles() const override { return "ChainHitParticles"; }
    BoardVisualServices::SfxId _BreakSFX() const override {
        return BoardVisualServices::SfxId::PipeTile_Break;
    }
};
