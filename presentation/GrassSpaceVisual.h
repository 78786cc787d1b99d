#pragma once

#include "presentation/SoilSpaceVisual.h"

// The floor of a grass cell: it grows in with a spray of leaves.
class GrassSpaceVisual : public SoilSpaceVisual {
protected:
    const char* _SpawnParticles() const override { return "GrassSpawnParticles"; }
    std::span<const BoardVisualServices::SfxId> _SpreadSFX() const override {
        return GRASS_SPREADS;
    }

    static constexpr std::array GRASS_SPREADS{
        BoardVisualServices::SfxId::GrassSpread_01, BoardVisualServices::SfxId::GrassSpread_02,
        BoardVisualServices::SfxId::GrassSpread_03, BoardVisualServices::SfxId::GrassSpread_04,
        BoardVisualServices::SfxId::GrassSpread_05, BoardVisualServices::SfxId::GrassSpread_06};
};
