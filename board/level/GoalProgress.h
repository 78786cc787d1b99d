#pragma once

#include "board/level/GoalData.h"

// The progress of one goal in one game. It holds its own copy of the goal, taken when the
// game starts, so per-game changes (the soil and grass amounts) stay with the game.
class GoalProgress {
public:
    // A snapshot of one goal, as the game state's goal-changed event carries it.
    struct GoalProgressState {
        GoalData targetGoal;
        int progress = 0;

        friend bool operator==(const GoalProgressState&, const GoalProgressState&) = default;
    };

    explicit GoalProgress(const GoalData& goal);
    // Target and progress from the state; met when nothing is left to do.
    explicit GoalProgress(const GoalProgressState& state);

    const GoalData& TargetGoal() const { return _targetGoal; }
    int Progress() const { return _progress; }
    // Set once the progress reaches the amount. A goal that asks for nothing (amount 0, as a
    // soil goal on a board without empty spaces) is met from the start.
    bool HasMetGoalTarget() const { return _hasMetGoalTarget; }
    int RemainingProgress() const { return _targetGoal.Amount() - _progress; }

    void Reset();
    GoalProgressState GetState() const { return {_targetGoal, _progress}; }

    // Sizes the goal for this game (soil and grass goals), before play starts.
    void SetAutoCalculatedGoalAmount(int newAmount);

    // 0 for a met goal, else the goal's change for the cleared item.
    int GetClearItemGoalChange(BoardItemType clearedType, DizColor clearedColor) const;
    // Counts one cleared item, capped at what is left; true when the progress changed.
    bool ApplyClearedBoardItemTowardGoal(BoardItemType clearedType, DizColor clearedColor);

private:
    void RefreshMet() { _hasMetGoalTarget = _progress >= _targetGoal.Amount(); }

    GoalData _targetGoal;
    int _progress = 0;
    bool _hasMetGoalTarget = false;
};
