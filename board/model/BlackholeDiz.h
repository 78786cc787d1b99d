#pragma once

#include <vector>

#include "board/model/PowerUpDiz.h"
#include "board/rules/BoardItemShapeSelection.h"

// A power-up that attacks a circle around its cell; the circle's cells are the
// shape selection its kind names (content of the shape-selection asset).
class BlackholeDiz : public PowerUpDiz {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::BlackholeDiz; }
    void CollectBonusBoardItemsToAttackWhenHit(
        AttackType inAttackType, std::vector<BoardItem*>& outItemsToAttackList) override;

    virtual ShapeSelectionID ShapeID() const { return ShapeSelectionID::FiveByFiveCircle; }
};
