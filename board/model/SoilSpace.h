#pragma once

#include "board/model/BoardSpace.h"
#include "board/model/IAirplaneTarget.h"

// A cell of soil, spread from broken davi; counts for soil goals. In a game
// with a grass goal it offers an airplane the diz it holds when grass could
// spread to it.
class SoilSpace : public BoardSpace, public IAirplaneTarget {
public:
    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::SoilSpace; }
    bool IsPlayable() const override { return true; }
    bool IsPlayableEventually() const override { return true; }
    bool CanBePassedThrough() const override { return false; }

    IAirplaneTarget* AsAirplaneTarget() override { return this; }
    void AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                  TargetPool& outBoardItemPool) override;
};
