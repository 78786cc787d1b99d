#pragma once

#include <array>
#include <span>

#include "engine/core/Ref.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardVisualServices.h"

// The floor of a soil cell. A soil (or grass) cell made by spreading grows in
// with a spray of crumbs and a rustle, and reports its cell to the goals only
// when that reveal plays.
class SoilSpaceVisual : public BoardItemVisual {
public:
    void AddRevealAnimationToRemovalQueue(IAttacker* attacker) override;

protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }

    virtual const char* _SpawnParticles() const { return "SoilSpawnParticles"; }
    virtual std::span<const BoardVisualServices::SfxId> _SpreadSFX() const { return SOIL_SPREADS; }

    static constexpr std::array SOIL_SPREADS{
        BoardVisualServices::SfxId::SoilSpread_01, BoardVisualServices::SfxId::SoilSpread_02,
        BoardVisualServices::SfxId::SoilSpread_03, BoardVisualServices::SfxId::SoilSpread_04,
        BoardVisualServices::SfxId::SoilSpread_05};

private:
    engine::Ref<BoardItem> _cachedOnBoardItem;
};
