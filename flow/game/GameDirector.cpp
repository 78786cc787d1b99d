#include "flow/game/GameDirector.h"

#include <utility>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "engine/core/Exceptions.h"
#include "flow/game/GameInputManager.h"
#include "foundation/logging/ErrorReporter.h"

GameDirector::GameDirector() = default;

GameDirector::~GameDirector() {
    // The scene's input manager outlives the game: it must not keep a freed director.
    if (_inputManager)
        _inputManager->ForgetDirector();
}

void GameDirector::InitializeGameState(GameInfo inGameInfo) {
    // The tracker reads the level from the state, so the old tracker goes first.
    _analyticsTracker.reset();
    _stateManager = std::make_unique<GameStateManager>(std::move(inGameInfo));
    _analyticsTracker = std::make_unique<LevelAnalyticsTracker>(*this);
}

void GameDirector::InitializeWithGameInfo(GameInfo inGameInfo) {
    InitializeGameState(std::move(inGameInfo));
}

void GameDirector::StartGame() {
    if (_isRunningGame)
        throw engine::InvalidOperationException(
            "Tried to start a game when one is already running");
    _isRunningGame = true;
    StartPlaying();
}

void GameDirector::StartPlaying() {
    _isTutorialRunning = false;
    if (_inputManager)
        _inputManager->SetCurrentInputMode(GameInputManager::InputMode::PlayMode);
    _gameStartedPlaying.Raise();
}

void GameDirector::BoardItemCleared(BoardItemType clearedType, DizColor clearedColor,
                                    bool updateGoalVisuals) {
    StateManager().ApplyClearedBoardItemToGoals(clearedType, clearedColor, updateGoalVisuals);
}

void GameDirector::DoGameWon() {
    DeclareResult(true);
}

void GameDirector::DoGameLost() {
    DeclareResult(false);
}

void GameDirector::DeclareResult(bool didWin) {
    // A win and a loss can both be scheduled in one game (a goal completed by a reveal
    // animation after the loss was queued): the first one declared decides.
    if (!_isRunningGame)
        return;
    _isRunningGame = false;
    _gameEnded.Raise(didWin);
    ErrorReporter::LeaveBreadcrumb(didWin ? "Game Won" : "Game Lost");
}

void GameDirector::CleanUp() {
    if (engine::Component* board = _gameBoardInstance.GetComponent())
        engine::Object::Destroy(board);
    _gameBoardInstance.Reset();
}

GameStateManager& GameDirector::StateManager() const {
    if (!_stateManager)
        throw engine::InvalidOperationException("The game has not been initialized");
    return *_stateManager;
}

LevelAnalyticsTracker& GameDirector::AnalyticsTracker() const {
    if (!_analyticsTracker)
        throw engine::InvalidOperationException("The game has not been initialized");
    return *_analyticsTracker;
}
