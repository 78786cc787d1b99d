#pragma once

#include <utility>

#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "presentation/IGoalDisplayTarget.h"

class BoardItemVisual;
class GameBoard;

// The default break of a board item: a cleared item that advances a goal flies on
// an arc to its goal display in the HUD and lowers the display's count when it
// arrives; any other item shrinks away.
//
// The display is looked up when the command is made, while the item is still on
// the board, for by the time the break plays the goals have already counted the
// item. The phase of a flying item ends as soon as its flight begins; the flight
// itself recycles the visual when it lands.
class BoardItemVisualFlyToUIGoalDisplayCommand : public KeloDesignPatterns::Command::SerialCommand {
public:
    static constexpr float BASE_FLIGHT_DURATION = 0.9f;
    static constexpr float FLIGHT_DURATION_PER_CELL = 0.02f;
    static constexpr float CURVE_MAGNITUDE = 7.5f;
    // Drawn over the board while it flies.
    static constexpr int FLYING_SORTING_ORDER = 10;

    BoardItemVisualFlyToUIGoalDisplayCommand(GameBoard* gameBoard,
                                             BoardItemVisual* boardItemVisual);

    // The goal display the item counts toward, with the amount; empty when none.
    IGoalDisplayTarget::GoalDisplay GetTargetUIGoalDisplay() const { return _targetUIGoalDisplay; }
    bool WillFlyToGoal() const { return _willFlyToGoal; }
    float DurationOfFlight() const { return _durationOfFlight; }
    // Cells from the item's cell to the middle of the board's left column.
    int GetDistanceFromMiddleLeft() const;
    engine::Vector3 GetStartCurveAxis() const;
    // The flight has landed: recycle the visual and lower the display.
    void FlyAnimationDone();
    // Begins the flight and completes; an item that does not fly (its display
    // gone) shrinks, and the command completes when the shrink has ended. No
    // child list is built for either.
    void Execute() override;
    // Stops a flight on its way (it never lands) or the shrink.
    void Cancel() override;

private:
    void BeginFlight();
    IGoalDisplayTarget* LiveTarget() const;
    bool Flies() const;
    void Shrink();
    void OnShrinkEnded();

    engine::Ref<GameBoard> _gameboard;
    engine::Ref<BoardItemVisual> _boardItemVisual;
    IGoalDisplayTarget::GoalDisplay _targetUIGoalDisplay;
    GoalDisplayTargetRef _goalDisplays;
    engine::Vector3 _targetUIGoalDisplayWorldPos;
    bool _willFlyToGoal = false;
    float _durationOfFlight = 0.0f;
    engine::Vector3 _startCurveAxis;
    KeloDesignPatterns::Command::CommandPtr _flight;
    // Held by its tween while it plays; its events hold this command.
    std::weak_ptr<KeloDesignPatterns::Command::Command> _shrink;
    int _restingSortingOrder = 0;
    int _itemColumn = 0;
    int _itemRow = 0;
};
