#pragma once

#include "board/model/BoardSpace.h"

// A cell of soil, spread from broken davi; counts for soil goals.
class SoilSpace : public BoardSpace {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::SoilSpace; }
    bool IsPlayable() const override { return true; }
    bool IsPlayableEventually() const override { return true; }
    bool CanBePassedThrough() const override { return false; }
};
