/*
 * Tracks how far one goal has come. The met flag is derived from progress and amount, so whatever
 * changes either of them must also bring the flag up to date.
 */
#include "board/level/GoalProgress.h"

#include <algorithm>

GoalProgress::GoalProgress(const GoalData& goal) : _targetGoal(goal) {
    RefreshMet();
}

GoalProgress::GoalProgress(const GoalProgressState& state)
    : _targetGoal(state.targetGoal), _progress(state.progress) {
    RefreshMet();
}

void GoalProgress::Reset() {
    _progress = 0;
    RefreshMet();
}

void GoalProgress::SetAutoCalculatedGoalAmount(int newAmount) {
    _targetGoal.SetAutoCalculatedGoalAmount(newAmount);
    // Progress is kept, so the flag can go either way: with progress 3, raising the amount from 3
    // to 5 makes a met goal unmet.
    RefreshMet();
}

int GoalProgress::GetClearItemGoalChange(BoardItemType clearedType, DizColor clearedColor) const {
    if (_hasMetGoalTarget)
        return 0;
    return _targetGoal.GetGoalChangeFromClearedItem(clearedType, clearedColor);
}

bool GoalProgress::ApplyClearedBoardItemTowardGoal(BoardItemType clearedType,
                                                   DizColor clearedColor) {
    int change = _targetGoal.GetGoalChangeFromClearedItem(clearedType, clearedColor);
    if (change == 0)
        return false;
    // Nothing remains on a met goal, so the change drops to 0 or below and progress never passes
    // the amount here.
    change = std::min(change, RemainingProgress());
    if (change <= 0)
        return false;
    _progress += change;
    if (_progress >= _targetGoal.Amount())
        _hasMetGoalTarget = true;
    return true;
}
