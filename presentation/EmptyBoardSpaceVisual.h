#pragma once

#include "presentation/BoardItemVisual.h"

// The floor of an ordinary cell: it keeps its own break whatever broke it.
class EmptyBoardSpaceVisual : public BoardItemVisual {
protected:
    bool _ShouldIgnoreBreakAnimationsFromAttacker() const override { return true; }
};
