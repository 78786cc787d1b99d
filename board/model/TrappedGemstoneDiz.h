#pragma once

#include <vector>

#include "board/model/Diz.h"

// A colourless diz held under a block or chain tile; it breaks only when the
// tile over it breaks, and attacks nothing.
class TrappedGemstoneDiz : public Diz {
public:
    ::BoardItemType GetBoardItemType() const override {
        return ::BoardItemType::TrappedGemstoneDiz;
    }
    ::DizColor GetDizColor() const override { return ::DizColor::None; }
    bool RespondToDoubleTap() const override { return false; }
    bool CanBeShuffled() const override { return false; }
    void GetBoardItemsToAttackWhenHit(AttackType, std::vector<BoardItem*>&) override {}
};
