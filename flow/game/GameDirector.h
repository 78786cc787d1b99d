#pragma once

#include <memory>
#include <string>
#include <utility>

#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "engine/core/Event.h"
#include "flow/game/ComponentInterfaceRef.h"
#include "flow/game/GameInfo.h"
#include "flow/game/GameStateManager.h"
#include "flow/game/IGamePopups.h"
#include "flow/game/ILevelAnalytics.h"
#include "flow/game/InputModeAwareRef.h"

class GameBoard;
class GameBoardsContainer;
class GameInputManager;
class LevelAnalyticsTracker;
class ProgressionController;

// Directs one game: owns its state (moves and goals), its level analytics tracker and its
// board, receives every cleared board item, declares the result once and hands it to the
// saga progression, the result popup and the analytics. One per game, owned by the game
// scene's root, which drops it when the scene is left; the board is given it and reaches
// the game's state, tracker and input manager through it.
//
// The road of one game, as the game scene's root drives it:
//   BuildGame (before the scene's first frame) -> ShowObjectivesThenStart (once the loading
//   screen has hidden) -> the objectives popup closes -> StartGame -> the tutorial, if the
//   level has one -> StartPlaying -> the board's turns -> DoGameWon / DoGameLost (after the
//   turn performer's waits) -> the result popup returns home -> CleanUp.
// Every callback the director hands out (popups) is dropped with the director or its
// clean-up, so none runs on a game that is gone.
//
// The operations the board calls on a running game (BoardItemCleared, DoGameWon,
// DoGameLost) are virtual, so board tests can record them with a derived double; the rest
// of the director is the real thing in every test.
class GameDirector {
public:
    // What a game reports to outside the game scene. Each may be missing (tests of the
    // game alone): its reports are then dropped. They must outlive the director.
    struct Services {
        // Told of each game's start and result.
        ProgressionController* progression = nullptr;
        // The level's start and end reports.
        ILevelAnalytics* analytics = nullptr;
    };

    GameDirector();
    explicit GameDirector(Services services);
    virtual ~GameDirector();
    GameDirector(const GameDirector&) = delete;
    GameDirector& operator=(const GameDirector&) = delete;

    // --- Building the game ----------------------------------------------------
    // The game's state and tracker for the level (the level's start is reported); replaces
    // those of an earlier call. No board.
    void InitializeGameState(GameInfo inGameInfo);
    void InitializeWithGameInfo(GameInfo inGameInfo) { InitializeGameState(std::move(inGameInfo)); }
    // The whole game for the level, as the game scene builds it: the state and tracker, the
    // board made from its template under the container, initialised and populated, the
    // soil and grass goals sized from the board, the HUD initialised, and the breadcrumb
    // "Game Initialized: " with the level id. engine::InvalidOperationException when the
    // template makes no board.
    void BuildGame(GameInfo inGameInfo, GameBoardsContainer& container,
                   const std::string& boardTemplate);
    void BuildGame(GameInfo inGameInfo, GameBoardsContainer& container);
    // Populates the built board and readies the HUD (part of BuildGame).
    void PrepareNewGame();

    // --- Playing ----------------------------------------------------------------
    // The objectives popup, with StartGame once it has closed; without a UI, StartGame at
    // once. The game scene calls this when its loading screen has hidden.
    void ShowObjectivesThenStart();
    // Begins the game once its objectives have been shown: the progression hears of it,
    // then the tutorial runs (when the level has one) or play starts at once.
    // engine::InvalidOperationException "Tried to start a game when one is already
    // running" while one runs.
    void StartGame();
    // Play begins: input mode PlayMode, the board starts playing (its hints), then
    // GameStartedPlaying.
    void StartPlaying();

    // A cleared board item counts toward the goals (GameStateManager's GoalChanged follows
    // for each goal it advanced). `updateGoalVisuals` is false when the item's visual will
    // lower the goal display on its arrival, true when the display should show it now.
    virtual void BoardItemCleared(BoardItemType clearedType, DizColor clearedColor,
                                  bool updateGoalVisuals);
    // The result, only while the game runs: the first one declared stands, a later one
    // does nothing. In order: GameEnded(didWin), the breadcrumb "Game Won" or "Game Lost",
    // the progression's CompleteGame, the won or out-of-moves popup, the level's end in
    // analytics (Win or OutOfMoves).
    virtual void DoGameWon();
    virtual void DoGameLost();
    // The player leaves the game without a result (the settings popup's exit, the app
    // quitting): the level ends in analytics for the reason, the progression hears
    // nothing, and a result still on its way is ignored. Only while the game runs.
    void LeaveWithoutResult(LevelEndReason reason);

    // End of the game: the board ends (its sequences stop, its items go back to their
    // pools, its object is destroyed), the popups' callbacks are dropped, the game pools
    // that neither this game nor the previous one used are destroyed and the rest of the
    // "game" group goes back to its pools. Safe to call twice.
    void CleanUp();

    // --- Properties ---------------------------------------------------------------
    bool HasGameState() const { return _stateManager != nullptr; }
    // engine::InvalidOperationException before the game state is initialised.
    GameStateManager& StateManager() const;
    LevelAnalyticsTracker& AnalyticsTracker() const;
    const GameInfo& OriginalGameInfo() const { return StateManager().OriginalGameInfo(); }

    // The running board: missing before it is set, after CleanUp, or once it is destroyed.
    const InputModeAwareRef& GameBoardInstance() const { return _gameBoardInstance; }
    void SetGameBoardInstance(InputModeAwareRef board) { _gameBoardInstance = board; }
    // The running board as a board; null when GameBoardInstance is missing.
    GameBoard* Board() const;
    // The game scene's UI manager, told of every input mode after the board.
    const InputModeAwareRef& UIManager() const { return _uiManager; }
    void SetUIManager(InputModeAwareRef uiManager) { _uiManager = uiManager; }
    // The game scene's HUD and popups; missing: no HUD, and the game starts without
    // objectives or tutorial.
    const ComponentInterfaceRef<IGamePopups>& Popups() const { return _popups; }
    void SetPopups(ComponentInterfaceRef<IGamePopups> popups) { _popups = popups; }
    // The game scene's input manager, bound through GameInputManager::Init; null when none.
    GameInputManager* InputManager() const { return _inputManager; }
    const Services& GetServices() const { return _services; }

    bool IsRunningGame() const { return _isRunningGame; }
    bool IsTutorialRunning() const { return _isTutorialRunning; }

    // Both start with no handler.
    engine::Event<>& GameStartedPlaying() { return _gameStartedPlaying; }
    // (didWin)
    engine::Event<bool>& GameEnded() { return _gameEnded; }

private:
    friend class GameInputManager;
    void DeclareResult(bool didWin);
    // A callback for the UI that runs `step` only while this director lives and has not
    // been cleaned up since.
    IGamePopups::Callback WhileThisGameLives(void (GameDirector::*step)());

    Services _services;
    engine::Event<> _gameStartedPlaying;
    engine::Event<bool> _gameEnded;
    bool _isRunningGame = false;
    bool _isTutorialRunning = false;
    InputModeAwareRef _uiManager;
    ComponentInterfaceRef<IGamePopups> _popups;
    GameInputManager* _inputManager = nullptr;
    std::unique_ptr<GameStateManager> _stateManager;
    InputModeAwareRef _gameBoardInstance;
    std::unique_ptr<LevelAnalyticsTracker> _analyticsTracker;
    // Replaced at clean-up and dropped with the director: the callbacks handed out watch it.
    std::shared_ptr<const bool> _lifeToken;
};
