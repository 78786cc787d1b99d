#pragma once

#include <cstddef>
#include <vector>

#include "board/level/GoalData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "presentation/IGoalDisplayTarget.h"

namespace solvane::testing {

// The HUD's goal displays as the board sees them: one per goal, in a row
// above the board, each arrival written down with its time.
class FakeGoalDisplays : public engine::Behaviour, public IGoalDisplayTarget {
public:
    struct Arrival {
        double time;
        int index;
        int amount;
    };

    GoalDisplay GetUIGoalDisplayByBoardItem(BoardItemType type, DizColor color) const override {
        for (std::size_t i = 0; i < goals.size(); ++i)
            if (const int change = goals[i].GetGoalChangeFromClearedItem(type, color); change > 0)
                return {static_cast<int>(i), change};
        return {};
    }
    bool HasGoalDisplay(int index) const override {
        return index >= 0 && index < static_cast<int>(goals.size());
    }
    engine::Vector3 GoalDisplayWorldPosition(int index) const override {
        return {firstPosition.x + spacing * static_cast<float>(index), firstPosition.y,
                firstPosition.z};
    }
    void DecrementValue(int index, int amount) override {
        arrivals.push_back({engine::Time::ElapsedTimeAsDouble(), index, amount});
    }

    // Every amount that has arrived, over all displays.
    int Decremented() const {
        int total = 0;
        for (const Arrival& arrival : arrivals)
            total += arrival.amount;
        return total;
    }

    std::vector<GoalData> goals;
    std::vector<Arrival> arrivals;
    engine::Vector3 firstPosition{0.0f, 6.0f, -1.0f};
    float spacing = 0.0f;
};

}  // namespace solvane::testing
