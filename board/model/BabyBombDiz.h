#pragma once

#include "board/model/BlackholeDiz.h"

// The small blackhole a nesting diz leaves behind.
class BabyBombDiz : public BlackholeDiz {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::BabyBombDiz; }
    ShapeSelectionID ShapeID() const override { return ShapeSelectionID::ThreeByThreeCircle; }
};
