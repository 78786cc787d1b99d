#pragma once

#include "board/model/Tile.h"

// A plain breakable overlay, hit when the diz in its own cell breaks.
class IceTile : public Tile {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::IceTile; }
};
