#pragma once

#include <cstddef>
#include <vector>

#include "board/level/GoalData.h"
#include "board/level/GoalProgress.h"

// The goals of one game, in the level's goal order. Made from the level's goals at the
// start of a game as copies, so that sizing the soil and grass goals for this board never
// changes the shared level content, and the next game of the level starts from it afresh.
class GoalSet {
public:
    GoalSet() = default;
    explicit GoalSet(const std::vector<GoalData>& levelGoals);

    const std::vector<GoalProgress>& Entries() const { return _entries; }
    std::size_t Count() const { return _entries.size(); }
    const GoalProgress& At(std::size_t index) const { return _entries.at(index); }

    // The goals spreading sizes: the last kind goal whose mask holds SoilSpace, and the
    // last whose mask holds GrassSpace (one goal may be both).
    bool HasSoilGoal() const { return _soilGoalIndex >= 0; }
    bool HasGrassGoal() const { return _grassGoalIndex >= 0; }

    // Sizes the spreadable goals from the populated board: the soil goal needs every empty
    // space, the grass goal every empty and soil space. A goal that is both takes the grass
    // amount. Only this game's copies change.
    void AutoCalculateSpreadableGoalAmounts(int emptySpaceCount, int soilSpaceCount);

    // Counts one cleared item toward every goal in order; the indices of the goals whose
    // progress changed, in order (one item can advance several goals).
    std::vector<std::size_t> ApplyClearedItem(BoardItemType clearedType, DizColor clearedColor);
    // The same into a caller's list (cleared first), so a kept list is reused.
    void ApplyClearedItem(BoardItemType clearedType, DizColor clearedColor,
                          std::vector<std::size_t>& outChanged);
    // True when some goal that is not yet met would count the item.
    bool DoesClearedItemProgressAnyGoal(BoardItemType clearedType, DizColor clearedColor) const;

    // True when every goal is met (also with no goals at all).
    bool AllGoalsReached() const;

    // The first kind goal whose mask is exactly `targetBoardItemType`, or null.
    const GoalProgress* GetGoalProgressByBoardItemType(BoardItemType targetBoardItemType) const;
    // The first colour goal whose colour is exactly `targetColor`, or null.
    const GoalProgress* GetGoalProgressByColor(DizColor targetColor) const;

private:
    std::vector<GoalProgress> _entries;
    int _soilGoalIndex = -1;
    int _grassGoalIndex = -1;
};
