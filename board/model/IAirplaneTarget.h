#pragma once

#include "foundation/collections/OrderedSet.h"

class AirplaneDiz;
class BoardItem;

// An item that offers an airplane somewhere to fly: the items it adds are the
// candidates the airplane picks its remote targets from. The set keeps the
// order in which candidates were added, so a seeded pick is repeatable.
class IAirplaneTarget {
public:
    using TargetPool = KeloUtilities::OrderedSet<BoardItem*>;

    virtual ~IAirplaneTarget() = default;
    virtual void AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                          TargetPool& outBoardItemPool) = 0;
};
