#pragma once

#include "board/model/BoardSpace.h"

// An ordinary cell.
class EmptyBoardSpace : public BoardSpace {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::EmptyBoardSpace; }
    bool IsPlayable() const override { return true; }
    bool IsPlayableEventually() const override { return true; }
    bool CanBePassedThrough() const override { return false; }
};
