#pragma once

#include <memory>

#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "engine/core/Event.h"
#include "flow/game/GameInfo.h"
#include "flow/game/GameStateManager.h"
#include "flow/game/InputModeAwareRef.h"

class GameInputManager;
class LevelAnalyticsTracker;

// Directs one game: owns its state (moves and goals), its level analytics tracker and its
// board, receives every cleared board item, and declares the result once. One per game,
// owned by whoever builds the game scene; the board is given it and reaches the game's
// state, tracker and input manager through it.
//
// The operations the board calls on a running game (BoardItemCleared, DoGameWon,
// DoGameLost) are virtual, so board tests can record them with a derived double; the rest
// of the director is the real thing in every test.
class GameDirector {
public:
    GameDirector();
    virtual ~GameDirector();
    GameDirector(const GameDirector&) = delete;
    GameDirector& operator=(const GameDirector&) = delete;

    // The game's state and tracker for the level; replaces those of an earlier call.
    void InitializeGameState(GameInfo inGameInfo);
    // Builds the game for the level: its state and tracker (InitializeGameState).
    void InitializeWithGameInfo(GameInfo inGameInfo);

    // Begins the game once its objectives have been shown; engine::InvalidOperationException
    // "Tried to start a game when one is already running" while one runs.
    void StartGame();
    // Play begins: input mode PlayMode, then GameStartedPlaying.
    void StartPlaying();

    // A cleared board item counts toward the goals (GameStateManager's GoalChanged follows
    // for each goal it advanced). `updateGoalVisuals` is false when the item's visual will
    // lower the goal display on its arrival, true when the display should show it now.
    virtual void BoardItemCleared(BoardItemType clearedType, DizColor clearedColor,
                                  bool updateGoalVisuals);
    // The result, only while the game runs: the first one declared stands, a later one
    // does nothing. GameEnded(didWin), then the breadcrumb "Game Won" or "Game Lost".
    virtual void DoGameWon();
    virtual void DoGameLost();

    // End of the game: the board component is destroyed and forgotten.
    void CleanUp();

    bool HasGameState() const { return _stateManager != nullptr; }
    // engine::InvalidOperationException before the game state is initialised.
    GameStateManager& StateManager() const;
    LevelAnalyticsTracker& AnalyticsTracker() const;
    const GameInfo& OriginalGameInfo() const { return StateManager().OriginalGameInfo(); }

    // The running board: missing before it is set, after CleanUp, or once it is destroyed.
    const InputModeAwareRef& GameBoardInstance() const { return _gameBoardInstance; }
    void SetGameBoardInstance(InputModeAwareRef board) { _gameBoardInstance = board; }
    // The game scene's UI manager, told of every input mode after the board.
    const InputModeAwareRef& UIManager() const { return _uiManager; }
    void SetUIManager(InputModeAwareRef uiManager) { _uiManager = uiManager; }
    // The game scene's input manager, bound through GameInputManager::Init; null when none.
    GameInputManager* InputManager() const { return _inputManager; }

    bool IsRunningGame() const { return _isRunningGame; }
    bool IsTutorialRunning() const { return _isTutorialRunning; }

    engine::Event<>& GameStartedPlaying() { return _gameStartedPlaying; }
    // (didWin)
    engine::Event<bool>& GameEnded() { return _gameEnded; }

private:
    friend class GameInputManager;
    void DeclareResult(bool didWin);

    engine::Event<> _gameStartedPlaying;
    engine::Event<bool> _gameEnded;
    bool _isRunningGame = false;
    bool _isTutorialRunning = false;
    InputModeAwareRef _uiManager;
    GameInputManager* _inputManager = nullptr;
    std::unique_ptr<GameStateManager> _stateManager;
    InputModeAwareRef _gameBoardInstance;
    std::unique_ptr<LevelAnalyticsTracker> _analyticsTracker;
};
