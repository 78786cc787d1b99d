#pragma once

#include "board/model/BoardSpace.h"
#include "board/model/IAirplaneTarget.h"

// An ordinary cell. In a game with a soil or grass goal it offers an airplane
// the diz it holds when soil could spread to it.
class EmptyBoardSpace : public BoardSpace, public IAirplaneTarget {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::EmptyBoardSpace; }
    bool IsPlayable() const override { return true; }
    bool IsPlayableEventually() const override { return true; }
    bool CanBePassedThrough() const override { return false; }

    IAirplaneTarget* AsAirplaneTarget() override { return this; }
    void AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                  TargetPool& outBoardItemPool) override;
};
