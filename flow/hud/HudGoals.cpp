/*
 * Builds a row of goal displays from a list of goals and keeps the row's own copy of each goal
 * next to its display. The two vectors share an index: a goal found in one is shown by the display
 * at the same place in the other. State changes arrive through the manager's GoalChanged event and
 * are matched by target goal. RecordValue updates the copy and DisplayValue the visible number, so
 * the two may happen at different times. ShowGoals has to run first, since without displays every
 * lookup comes back empty.
 */
#include "flow/hud/HudGoals.h"

#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/hud/UIGoalDisplay.h"

void HudGoals::SetTemplates(std::string goalDisplayPrefab, std::string dividerPrefab) {
    _goalDisplayPrefab = std::move(goalDisplayPrefab);
    _dividerPrefab = std::move(dividerPrefab);
}

void HudGoals::SetGoalRow(engine::Transform* goalRow) {
    _goalRow = goalRow;
}

engine::Transform* HudGoals::RowTransform() const {
    if (engine::Transform* row = _goalRow.Get())
        return row;
    // The fallback lets the row work without SetGoalRow.
    return GetTransform();
}

void HudGoals::ShowGoals(std::span<const GoalProgress> goals) {
    // Empties both vectors together, so the new goals and displays start again from index 0.
    ClearDisplays();
    _currentGoals.assign(goals.begin(), goals.end());
    engine::Transform* row = RowTransform();
    for (std::size_t i = 0; i < _currentGoals.size(); ++i) {
        const GoalProgress& goal = _currentGoals[i];
        engine::GameObject* object = engine::Resources::Instantiate(_goalDisplayPrefab, row);
        auto* display = object ? object->GetComponent<UIGoalDisplay>() : nullptr;
        if (!display)
            throw engine::InvalidOperationException("The goal display template '" +
                                                    _goalDisplayPrefab + "' has no UIGoalDisplay");
        display->ShowGoal(goal.TargetGoal());
        display->SetValue(goal.RemainingProgress());
        _currentGoalDisplays.push_back(display);
        // A divider follows each goal but the last: three goals get two, after indexes 0 and 1.
        if (!_dividerPrefab.empty() && i + 1 < _currentGoals.size())
            _dividerGameObjects.emplace_back(engine::Resources::Instantiate(_dividerPrefab, row));
    }
}

void HudGoals::ClearDisplays() {
    // Taken off the row at once, so the row's layout never counts a display on its way
    // out; the objects go at the end of the frame.
    for (UIGoalDisplay* display : _currentGoalDisplays) {
        engine::GameObject* object = display->GetGameObject();
        object->SetActive(false);
        object->GetTransform()->SetParent(nullptr, false);
        engine::Object::Destroy(object);
    }
    for (const auto& divider : _dividerGameObjects) {
        // Dividers are held through Ref, so one that has already been destroyed is skipped.
        if (engine::GameObject* object = divider.Get()) {
            object->SetActive(false);
            object->GetTransform()->SetParent(nullptr, false);
            engine::Object::Destroy(object);
        }
    }
    _currentGoals.clear();
    _currentGoalDisplays.clear();
    _dividerGameObjects.clear();
}

std::pair<UIGoalDisplay*, int> HudGoals::GetUIGoalDisplayByBoardItem(BoardItemType clearedType,
                                                                     DizColor clearedColor) const {
    for (std::size_t i = 0; i < _currentGoals.size(); ++i) {
        // Asks the row's copy, not the number on display, so an item still on its way to a display
        // is already counted here once recorded.
        const int change = _currentGoals[i].GetClearItemGoalChange(clearedType, clearedColor);
        if (change > 0)
            return {_currentGoalDisplays[i], change};
    }
    return {nullptr, 0};
}

void HudGoals::SubscribeToGameStateEvent(
    GameStateManager& manager, GameStateChangedDelegate<GoalProgress::GoalProgressState> listener) {
    manager.GoalChanged().Add(std::move(listener));
}

GoalProgress::GoalProgressState HudGoals::GetCurrentGameStateValue(const GameStateManager&) const {
    return {};
}

int HudGoals::IndexOf(const GoalProgress::GoalProgressState& state) const {
    // Goals are told apart by their target, so two equal targets would both resolve to the first
    // one.
    for (std::size_t i = 0; i < _currentGoals.size(); ++i)
        if (_currentGoals[i].TargetGoal() == state.targetGoal)
            return static_cast<int>(i);
    return -1;
}

void HudGoals::RecordValue(const GoalProgress::GoalProgressState& newValue) {
    if (const int i = IndexOf(newValue); i >= 0)
        _currentGoals[i] = GoalProgress(newValue);
}

void HudGoals::DisplayValue(GoalProgress::GoalProgressState newValue, bool) {
    // Shows what is left, not what is done: a goal of 10 with progress 4 shows 6. A state that
    // matches no goal in the row is ignored.
    if (const int i = IndexOf(newValue); i >= 0)
        _currentGoalDisplays[i]->SetValue(newValue.targetGoal.Amount() - newValue.progress);
}
