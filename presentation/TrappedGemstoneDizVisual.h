#pragma once

#include "presentation/AnchorDizVisual.h"

// The picture of a trapped gemstone: whatever freed it, it keeps its own break,
// its sound alongside the default break, as the anchor does.
class TrappedGemstoneDizVisual : public AnchorDizVisual {
protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
    BoardVisualServices::SfxId BreakSound() const override {
        return BoardVisualServices::SfxId::TrappedGemstone_Break;
    }
};
