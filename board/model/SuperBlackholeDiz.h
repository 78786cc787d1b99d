/*
 * Reports its own item type and a seven by seven circle, and inherits everything else from
 * BlackholeDiz.
 */
#pragma once

#include "board/model/BlackholeDiz.h"

// A blackhole with the largest circle.
class SuperBlackholeDiz : public BlackholeDiz {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::SuperBlackholeDiz; }
    ShapeSelectionID ShapeID() const override { return ShapeSelectionID::SevenBySevenCircle; }
};
