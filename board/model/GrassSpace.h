#pragma once

#include "board/model/BoardSpace.h"

// A cell of grass, spread over soil; counts for grass goals.
class GrassSpace : public BoardSpace {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::GrassSpace; }
    bool IsPlayable() const override { return true; }
    bool IsPlayableEventually() const override { return true; }
    bool CanBePassedThrough() const override { return false; }
};
