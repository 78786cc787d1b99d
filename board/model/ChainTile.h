#pragma once

#include "board/model/CoveringTile.h"

// Chains what lies under it: the diz can still be matched, but a hit on it goes
// to the chain instead.
class ChainTile : public CoveringTile {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::ChainTile; }
    bool ChainDaviAndSpacesThatShareIndices() const override { return true; }
};
