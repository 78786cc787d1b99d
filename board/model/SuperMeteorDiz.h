#pragma once

#include "board/model/MeteorDiz.h"

// A meteor that attacks the three rows and three columns through its cell.
class SuperMeteorDiz : public MeteorDiz {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::SuperMeteorDiz; }
    // Always both lines, whatever direction was stored.
    DizDirection AttackDirection() const override { return DizDirection::Cross; }
};
