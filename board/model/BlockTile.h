#pragma once

#include "board/model/CoveringTile.h"

// Blocks what lies under it: the diz cannot be touched, matched or shuffled, and
// a hit on it breaks nothing until the block is gone.
class BlockTile : public CoveringTile {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::BlockTile; }
    bool BlockDaviAndSpacesThatShareIndices() const override { return true; }
};
