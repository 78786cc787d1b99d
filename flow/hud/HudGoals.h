#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/level/GoalProgress.h"
#include "engine/core/Ref.h"
#include "flow/hud/UIGameStateHudElement.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIGoalDisplay;

// The row of goal displays: one per goal of the game, in goal order, with a divider
// between each two neighbours. It follows the goals' progress and tells a cleared item's
// visual which display to fly to.
class HudGoals : public UIGameStateHudElement<GoalProgress::GoalProgressState> {
public:
    // The templates: a goal display (its root carries a UIGoalDisplay) and an optional
    // divider (empty for none). The displays are made as children of `goalRow`, this
    // object when none is set.
    void SetTemplates(std::string goalDisplayPrefab, std::string dividerPrefab = {});
    void SetGoalRow(engine::Transform* goalRow);

    // Throws the previous displays and dividers away and builds one display per goal,
    // showing what is left of it.
    void ShowGoals(std::span<const GoalProgress> goals);

    // The display of the first goal, in order, that a cleared item of this kind and
    // colour advances, with the change; (null, 0) when it advances none (a met goal
    // counts 0).
    std::pair<UIGoalDisplay*, int> GetUIGoalDisplayByBoardItem(BoardItemType clearedType,
                                                               DizColor clearedColor) const;

    const std::vector<UIGoalDisplay*>& CurrentGoalDisplays() const { return _currentGoalDisplays; }
    std::size_t DividerCount() const { return _dividerGameObjects.size(); }

protected:
    void SubscribeToGameStateEvent(
        GameStateManager& manager,
        GameStateChangedDelegate<GoalProgress::GoalProgressState> listener) override;
    // An empty state, which matches no display: enabling the row redraws nothing, the
    // displays keep what they show.
    GoalProgress::GoalProgressState GetCurrentGameStateValue(
        const GameStateManager& manager) const override;
    void DisplayValue(GoalProgress::GoalProgressState newValue, bool switchImmediately) override;
    // Keeps the row's copies of the goals current, also for changes that a flying item
    // shows later, so a goal that is met stops drawing items to its display.
    void RecordValue(const GoalProgress::GoalProgressState& newValue) override;

private:
    engine::Transform* RowTransform() const;
    // The index of the goal the state is about, or -1.
    int IndexOf(const GoalProgress::GoalProgressState& state) const;
    void ClearDisplays();

    std::string _goalDisplayPrefab;
    std::string _dividerPrefab;
    engine::Ref<engine::Transform> _goalRow;
    std::vector<GoalProgress> _currentGoals;
    // Parallel to _currentGoals; the displays are children of the row, which owns them.
    std::vector<UIGoalDisplay*> _currentGoalDisplays;
    std::vector<engine::Ref<engine::GameObject>> _dividerGameObjects;
};
