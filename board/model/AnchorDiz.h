#pragma once

#include <vector>

#include "board/model/Diz.h"
#include "board/model/IAirplaneTarget.h"

// A colourless diz carried down by gravity; it leaves the board when it reaches
// the lowest playable row of its column. It attacks nothing when it breaks.
class AnchorDiz : public Diz, public IAirplaneTarget {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::AnchorDiz; }
    ::DizColor GetDizColor() const override { return ::DizColor::None; }
    bool RespondToDoubleTap() const override { return false; }
    bool CanBeShuffled() const override { return false; }
    AttackType GetAttackType() const override { return AttackType::None; }
    void GetBoardItemsToAttackWhenHit(AttackType, std::vector<BoardItem*>&) override {}

    IAirplaneTarget* AsAirplaneTarget() override { return this; }
    // While the anchor serves a goal and is free, the breakable davi below it
    // down to its column's lowest playable row: an airplane clears its way.
    void AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                  TargetPool& outBoardItemPool) override;
};
