/*
 * Runs the goals of one game together. The constructor copies the level's goals and notes which
 * ones depend on soil and grass; AutoCalculateSpreadableGoalAmounts then sizes those from the
 * board, which has to happen before clears are counted, since a goal with amount 0 is already met
 * and accepts no progress. Indices handed out by ApplyClearedItem are positions in the entries,
 * which keep the level's order.
 */
#include "board/level/GoalSet.h"

#include <algorithm>

GoalSet::GoalSet(const std::vector<GoalData>& levelGoals) {
    _entries.reserve(levelGoals.size());
    for (const GoalData& goal : levelGoals) {
        const int index = static_cast<int>(_entries.size());
        // A later matching goal overwrites the index, so with two soil goals only the last is
        // sized and the earlier one keeps its level amount.
        if (goal.CountsSoilSpaces())
            _soilGoalIndex = index;
        if (goal.CountsGrassSpaces())
            _grassGoalIndex = index;
        _entries.emplace_back(goal);
    }
}

void GoalSet::AutoCalculateSpreadableGoalAmounts(int emptySpaceCount, int soilSpaceCount) {
    if (HasSoilGoal())
        _entries[static_cast<std::size_t>(_soilGoalIndex)].SetAutoCalculatedGoalAmount(
            emptySpaceCount);
    // Runs after the soil step so that a goal that is both ends with the larger sum. With 10 empty
    // and 4 soil spaces, a soil goal gets 10 and a grass goal 14.
    if (HasGrassGoal())
        _entries[static_cast<std::size_t>(_grassGoalIndex)].SetAutoCalculatedGoalAmount(
            emptySpaceCount + soilSpaceCount);
}

std::vector<std::size_t> GoalSet::ApplyClearedItem(BoardItemType clearedType,
                                                   DizColor clearedColor) {
    std::vector<std::size_t> changed;
    ApplyClearedItem(clearedType, clearedColor, changed);
    return changed;
}

void GoalSet::ApplyClearedItem(BoardItemType clearedType, DizColor clearedColor,
                               std::vector<std::size_t>& outChanged) {
    outChanged.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].ApplyClearedBoardItemTowardGoal(clearedType, clearedColor))
            outChanged.push_back(i);
    }
}

// Changes nothing, so it can test an item before it is cleared; met goals report 0 and do not
// count.
bool GoalSet::DoesClearedItemProgressAnyGoal(BoardItemType clearedType,
                                             DizColor clearedColor) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const GoalProgress& entry) {
        return entry.GetClearItemGoalChange(clearedType, clearedColor) > 0;
    });
}

bool GoalSet::AllGoalsReached() const {
    return std::all_of(_entries.begin(), _entries.end(),
                       [](const GoalProgress& entry) { return entry.HasMetGoalTarget(); });
}

// Compares the whole mask, whereas clears count on any shared bit: a goal for several kinds is not
// found by asking for one of them. The pointer refers into this set's entries and must not outlive
// them.
const GoalProgress* GoalSet::GetGoalProgressByBoardItemType(
    BoardItemType targetBoardItemType) const {
    for (const GoalProgress& entry : _entries) {
        const GoalData& goal = entry.TargetGoal();
        if (goal.GetGoalVariantType() == GoalVariantType::ByBoardItemType &&
            goal.GetBoardItemType() == targetBoardItemType)
            return &entry;
    }
    return nullptr;
}

const GoalProgress* GoalSet::GetGoalProgressByColor(DizColor targetColor) const {
    for (const GoalProgress& entry : _entries) {
        const GoalData& goal = entry.TargetGoal();
        if (goal.GetGoalVariantType() == GoalVariantType::ByColor && goal.GetColor() == targetColor)
            return &entry;
    }
    return nullptr;
}
