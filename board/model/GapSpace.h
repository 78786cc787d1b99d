#pragma once

#include "board/model/BoardSpace.h"

// A hole in the board's shape: nothing rests here, falling items pass through.
class GapSpace : public BoardSpace {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::GapSpace; }
    ::BoardItemType _AllowedBoardItemOccupants() const override { return ::BoardItemType::None; }
    bool IsPlayable() const override { return false; }
    bool IsPlayableEventually() const override { return false; }
    bool CanBePassedThrough() const override { return true; }
};
