#pragma once

#include "presentation/BoardItemVisual.h"

// The picture of a trapped gemstone: it keeps its own break whatever freed it.
class TrappedGemstoneDizVisual : public BoardItemVisual {
protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
};
