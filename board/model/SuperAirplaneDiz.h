#pragma once

#include "board/model/AirplaneDiz.h"

// A plane that hits all eight cells around it and takes three remote targets.
class SuperAirplaneDiz : public AirplaneDiz {
public:
    static constexpr int TOTAL_NUMBER_OF_TARGETS = 3;

    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::SuperAirplaneDiz; }
    SquareGridNeighborDirection InitialHitDirection() const override {
        return SquareGridNeighborDirection::HOLLOW_SQUARE_9;
    }
    int NumberOfRemoteTargets() const override { return TOTAL_NUMBER_OF_TARGETS; }
};
