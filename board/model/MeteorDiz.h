#pragma once

#include <vector>

#include "board/model/DizDirection.h"
#include "board/model/PowerUpDiz.h"

// A power-up that attacks its row, its column or both.
class MeteorDiz : public PowerUpDiz {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::MeteorDiz; }
    // The descriptor's direction, or a random line for a descriptor without one.
    void InitializeWithDescriptor(const DizDescriptor& inDizDescriptor, Board* onBoard) override;
    void CollectBonusBoardItemsToAttackWhenHit(
        AttackType inAttackType, std::vector<BoardItem*>& outItemsToAttackList) override;

    virtual DizDirection AttackDirection() const { return _attackDirection; }
    // Stores the direction and shows the line the meteor attacks on its visual.
    void SetDirection(DizDirection inDirection);
    // Horizontal or Vertical with equal chance, one draw of the shared random source.
    static DizDirection PickARandomDirection();

private:
    DizDirection _attackDirection = DizDirection::None;
};
