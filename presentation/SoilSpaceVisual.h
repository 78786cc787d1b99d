#pragma once

#include "engine/core/Ref.h"
#include "presentation/BoardItemVisual.h"

// The floor of a soil cell. A soil (or grass) cell made by spreading grows in,
// and reports its cell to the goals only when that reveal plays.
class SoilSpaceVisual : public BoardItemVisual {
public:
    void AddRevealAnimationToRemovalQueue(IAttacker* attacker) override;

protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }

private:
    engine::Ref<BoardItem> _cachedOnBoardItem;
};
