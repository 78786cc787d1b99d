#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "board/level/GoalProgress.h"
#include "board/level/GoalSet.h"
#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "flow/game/GameInfo.h"
#include "flow/game/GameStateChangedDelegate.h"

// The changing state of one game: the moves left and the progress of every goal. One per
// game, made by the director from the level's GameInfo. The goals are this game's own
// copies of the level's goals, so sizing the soil and grass goals for this board never
// reaches the shared level content (the next game of the level starts from it afresh).
class GameStateManager {
public:
    // The state of a game at one moment: equal when the moves and every goal state match.
    struct SavedGameState {
        int moves = 0;
        std::vector<GoalProgress::GoalProgressState> goals;

        friend bool operator==(const SavedGameState&, const SavedGameState&) = default;
    };

    // Takes the level's move limit and one progress per goal, in goal order. A GameInfo
    // without level data is an engine::ArgumentNullException.
    explicit GameStateManager(GameInfo inGameInfo);
    GameStateManager(const GameStateManager&) = delete;
    GameStateManager& operator=(const GameStateManager&) = delete;

    const GameInfo& OriginalGameInfo() const { return _originalGameInfo; }

    // Moves back to the level's limit.
    void ResetState();

    int Moves() const { return _moves; }
    // Raises MovesChanged(value, true) when the value changes, nothing otherwise. A negative
    // count is an engine::ArgumentOutOfRangeException: moves never go below 0.
    void SetMoves(int value);
    bool AbleToMakeMove() const { return _moves > 0; }
    // One move less; engine::NotSupportedException "Can't use a move when you have none
    // left" at 0.
    void UseMove();
    void AddMove();
    // engine::ArgumentOutOfRangeException when the count would fall below 0 or leave the
    // int range; the moves are then unchanged.
    void AddMoves(int numMoves);

    // The goal progress entries in the level's goal order; a view over the live entries.
    std::span<const GoalProgress> GetGoalProgress() const;
    // True when every goal is met, also for a level without goals.
    bool AllGoalsReached() const { return _goals.AllGoalsReached(); }
    bool HasSoilGoal() const { return _goals.HasSoilGoal(); }
    bool HasGrassGoal() const { return _goals.HasGrassGoal(); }

    // Sizes the soil and grass goals from the populated board, given the kinds of all its
    // board spaces: a soil goal needs every space that is exactly EmptyBoardSpace, a grass
    // goal those and every exact SoilSpace. Once per game, before the HUD reads the goals.
    void AutoCalculateSpreadableGoalAmount(std::span<const BoardItemType> boardSpaceTypes);

    // Counts a cleared item toward every goal in order and raises GoalChanged once for
    // each goal whose progress changed, with `updateVisuals`.
    void ApplyClearedBoardItemToGoals(BoardItemType clearedType, DizColor clearedColor,
                                      bool updateVisuals);
    // True when some goal not yet met would count the item.
    bool DoesClearedItemProgressAnyGoal(BoardItemType clearedType, DizColor clearedColor) const;

    // The first kind goal whose mask equals `targetBoardItemType` exactly, or null.
    const GoalProgress* GetGoalProgressByBoardItemType(BoardItemType targetBoardItemType) const;
    // The first colour goal whose colour equals `targetColor` exactly, or null.
    const GoalProgress* GetGoalProgressByColor(DizColor targetColor) const;

    SavedGameState GetSavedGameState() const;

    // (new moves, updateVisuals)
    GameStateChangedEvent<int>& MovesChanged() { return _movesChanged; }
    // (the goal with its new progress, updateVisuals)
    GameStateChangedEvent<GoalProgress::GoalProgressState>& GoalChanged() { return _goalChanged; }

private:
    GameInfo _originalGameInfo;
    int _moves = 0;
    GameStateChangedEvent<int> _movesChanged;
    GoalSet _goals;
    // The goals one cleared item changed; kept so counting allocates nothing.
    std::vector<std::size_t> _changedGoals;
    GameStateChangedEvent<GoalProgress::GoalProgressState> _goalChanged;
};
