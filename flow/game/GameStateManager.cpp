#include "flow/game/GameStateManager.h"

#include <limits>
#include <utility>

#include "engine/core/Exceptions.h"

namespace {

GameInfo RequireLevelData(GameInfo gameInfo) {
    if (!gameInfo.HasLevelData())
        throw engine::ArgumentNullException("inGameInfo", "The game needs a level's LevelData.");
    return gameInfo;
}

}  // namespace

GameStateManager::GameStateManager(GameInfo inGameInfo)
    : _originalGameInfo(RequireLevelData(std::move(inGameInfo))),
      _goals(_originalGameInfo.GetLevelData().Goals()) {
    // One cleared item changes at most every goal: with this room the first
    // item counted in a level allocates nothing either.
    _changedGoals.reserve(_goals.Count());
    ResetState();
}

void GameStateManager::ResetState() {
    SetMoves(_originalGameInfo.GetLevelData().Moves());
}

void GameStateManager::SetMoves(int value) {
    if (value < 0)
        throw engine::ArgumentOutOfRangeException("value", "Moves can't be negative.");
    if (value == _moves)
        return;
    _moves = value;
    _movesChanged.Raise(value, true);
}

void GameStateManager::UseMove() {
    if (_moves <= 0)
        throw engine::NotSupportedException("Can't use a move when you have none left");
    SetMoves(_moves - 1);
}

void GameStateManager::AddMove() {
    AddMoves(1);
}

void GameStateManager::AddMoves(int numMoves) {
    // Checked before adding: a sum that leaves the int range would be undefined.
    if (numMoves > 0 && _moves > std::numeric_limits<int>::max() - numMoves)
        throw engine::ArgumentOutOfRangeException("numMoves", "Too many moves.");
    if (numMoves < 0 && _moves + numMoves < 0)
        throw engine::ArgumentOutOfRangeException("numMoves", "Moves can't be negative.");
    SetMoves(_moves + numMoves);
}

std::span<const GoalProgress> GameStateManager::GetGoalProgress() const {
    return _goals.Entries();
}

void GameStateManager::AutoCalculateSpreadableGoalAmount(
    std::span<const BoardItemType> boardSpaceTypes) {
    if (!HasSoilGoal() && !HasGrassGoal())
        return;
    int emptySpaces = 0;
    int soilSpaces = 0;
    // Exact kinds: a space is one kind, and a mask here would count grass as soil.
    for (const BoardItemType spaceType : boardSpaceTypes) {
        if (spaceType == BoardItemType::EmptyBoardSpace)
            ++emptySpaces;
        else if (spaceType == BoardItemType::SoilSpace)
            ++soilSpaces;
    }
    _goals.AutoCalculateSpreadableGoalAmounts(emptySpaces, soilSpaces);
}

void GameStateManager::ApplyClearedBoardItemToGoals(BoardItemType clearedType,
                                                    DizColor clearedColor, bool updateVisuals) {
    // Every goal takes the item before any listener hears of it, so a listener that reads
    // the goals (the win check, the HUD) sees the whole change.
    // The kept list is taken for the walk: a listener that clears another item
    // finds it empty and uses a fresh one, so neither walk disturbs the other.
    std::vector<std::size_t> changed = std::move(_changedGoals);
    _goals.ApplyClearedItem(clearedType, clearedColor, changed);
    for (const std::size_t index : changed)
        _goalChanged.Raise(_goals.At(index).GetState(), updateVisuals);
    _changedGoals = std::move(changed);
}

bool GameStateManager::DoesClearedItemProgressAnyGoal(BoardItemType clearedType,
                                                      DizColor clearedColor) const {
    return _goals.DoesClearedItemProgressAnyGoal(clearedType, clearedColor);
}

const GoalProgress* GameStateManager::GetGoalProgressByBoardItemType(
    BoardItemType targetBoardItemType) const {
    return _goals.GetGoalProgressByBoardItemType(targetBoardItemType);
}

const GoalProgress* GameStateManager::GetGoalProgressByColor(DizColor targetColor) const {
    return _goals.GetGoalProgressByColor(targetColor);
}

GameStateManager::SavedGameState GameStateManager::GetSavedGameState() const {
    SavedGameState state;
    state.moves = _moves;
    state.goals.reserve(_goals.Count());
    for (const GoalProgress& entry : _goals.Entries())
        state.goals.push_back(entry.GetState());
    return state;
}
