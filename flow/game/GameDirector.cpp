/*
 * Carries one game from its level data to its result by calling the state, the board, the popups
 * and the outside services in a fixed order. BuildGame creates the state first, because the board,
 * the goals and the tracker all read the level from it. Popups get callbacks tied to a life token,
 * and closing them moves the game on to StartGame and StartPlaying. The running flag is the gate
 * for the end: whichever of a win, a loss or leaving comes first clears it, and the others then
 * return without effect. CleanUp replaces the token and releases the board and the pooled
 * resources.
 */
#include "flow/game/GameDirector.h"

#include <utility>
#include <vector>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardsContainer.h"
#include "engine/core/Exceptions.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/GameResourceController.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/KeloLog.h"
#include "home/ProgressionController.h"

namespace {

// Pools of resources used in this game or the one before it are kept for the next.
constexpr int PRESERVED_PREVIOUS_SESSIONS = 1;

}  // namespace

GameDirector::GameDirector() : GameDirector(Services{}) {}

// The token's value is not read; its lifetime alone tells callbacks whether the game still exists.
// It is made here so that callbacks have something to watch from the start.
GameDirector::GameDirector(Services services)
    : _services(services), _lifeToken(std::make_shared<const bool>(true)) {}

GameDirector::~GameDirector() {
    // The scene's input manager outlives the game: it must not keep a freed director.
    if (_inputManager)
        _inputManager->ForgetDirector();
}

// --- Building the game ------------------------------------------------------------

void GameDirector::InitializeGameState(GameInfo inGameInfo) {
    // The tracker reads the level from the state, so the old tracker goes first.
    _analyticsTracker.reset();
    _stateManager = std::make_unique<GameStateManager>(std::move(inGameInfo));
    // The tracker is handed this director and reaches the level through it, so the new state must
    // already be in place.
    _analyticsTracker = std::make_unique<LevelAnalyticsTracker>(*this);
    if (_services.analytics)
        _services.analytics->StartLevel(*_analyticsTracker);
}

void GameDirector::BuildGame(GameInfo inGameInfo, GameBoardsContainer& container) {
    BuildGame(std::move(inGameInfo), container, GameBoard::TEMPLATE_PATH);
}

void GameDirector::BuildGame(GameInfo inGameInfo, GameBoardsContainer& container,
                             const std::string& boardTemplate) {
    InitializeGameState(std::move(inGameInfo));
    // Taken from the stored state because `inGameInfo` has been moved from. The reference stays
    // good as long as the state is not replaced, which nothing below does.
    const LevelData& levelData = OriginalGameInfo().GetLevelData();
    GameBoard* board =
        container.InstantiateGameBoardInContainer(boardTemplate, levelData.BoardSize());
    if (!board)
        throw engine::InvalidOperationException("The board template '" + boardTemplate +
                                                "' made no GameBoard");
    // Stored before PrepareNewGame, which finds the board through Board() and throws when there is
    // none.
    _gameBoardInstance = board;
    board->InitializeGameBoard(levelData, this);
    PrepareNewGame();
    ErrorReporter::LeaveBreadcrumb("Game Initialized: " + OriginalGameInfo().LevelId());
}

void GameDirector::PrepareNewGame() {
    KeloLog::Log("GameDirector", "Level Starting");
    GameBoard* board = Board();
    if (!board)
        throw engine::InvalidOperationException("The game has no board to prepare");
    const LevelData& levelData = OriginalGameInfo().GetLevelData();
    board->PopulateGameBoard(levelData);
    std::vector<BoardItemType> spaceKinds;
    // Read after the board is populated, with one entry per space. Repeats are kept, so three
    // spaces of one kind give three entries for sizing the goals.
    for (const BoardSpace* space : board->GetAllBoardSpaces())
        spaceKinds.push_back(space->GetBoardItemType());
    StateManager().AutoCalculateSpreadableGoalAmount(spaceKinds);
    // The HUD comes last, so the goal amounts are already settled when it is handed the director.
    if (IGamePopups* ui = _popups.Get())
        ui->Initialize(*this);
}

// --- Playing --------------------------------------------------------------------

IGamePopups::Callback GameDirector::WhileThisGameLives(void (GameDirector::*step)()) {
    // The callback holds the token weakly, so the director remains its one owner and replacing it
    // expires every callback handed out earlier. The captured this is used only after that test,
    // since the director may be freed by then.
    return [this, step, alive = std::weak_ptr<const bool>(_lifeToken)] {
        if (!alive.expired())
            (this->*step)();
    };
}

void GameDirector::ShowObjectivesThenStart() {
    if (IGamePopups* ui = _popups.Get())
        ui->OpenObjectivesPopup(WhileThisGameLives(&GameDirector::StartGame));
    else
        StartGame();
}

void GameDirector::StartGame() {
    if (_isRunningGame)
        throw engine::InvalidOperationException(
            "Tried to start a game when one is already running");
    // Set before the tutorial, so a game left while its tutorial is showing still counts as
    // running and has its end reported.
    _isRunningGame = true;
    if (_services.progression)
        _services.progression->StartNewGame();
    const TutorialLevelData& tutorial = OriginalGameInfo().GetLevelData().TutorialData();
    IGamePopups* ui = _popups.Get();
    // Both are needed: without a UI no popup could close and call StartPlaying, so the tutorial is
    // skipped and play starts directly.
    if (tutorial.HasContent() && ui) {
        // Set before the popup opens, so that StartPlaying still has the last word on the flag
        // even if the callback were to run at once.
        _isTutorialRunning = true;
        ui->OpenTutorialPopup(tutorial.tutorialMoves,
                              WhileThisGameLives(&GameDirector::StartPlaying));
    } else {
        StartPlaying();
    }
}

void GameDirector::StartPlaying() {
    _isTutorialRunning = false;
    if (_inputManager)
        _inputManager->SetCurrentInputMode(GameInputManager::InputMode::PlayMode);
    // The board's hints listen for the raise below.
    if (GameBoard* board = Board())
        board->StartPlayingGameBoard();
    if (_gameStartedPlaying.HasHandlers())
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
    // Cleared before GameEnded is raised, so a handler that declares a result or leaves the game
    // is stopped by the guard above instead of ending it twice.
    _isRunningGame = false;
    if (_gameEnded.HasHandlers())
        _gameEnded.Raise(didWin);
    ErrorReporter::LeaveBreadcrumb(didWin ? "Game Won" : "Game Lost");
    const GameInfo& info = OriginalGameInfo();
    if (_services.progression)
        _services.progression->CompleteGame(info.GlobalLevelNumber(), info.GlobalWorldNumber(),
                                            didWin);
    if (IGamePopups* ui = _popups.Get()) {
        if (didWin)
            ui->OpenGameWonPopup();
        else
            ui->OpenOutOfMovesPopup();
    }
    if (_services.analytics)
        _services.analytics->EndLevel(*_analyticsTracker,
                                      didWin ? LevelEndReason::Win : LevelEndReason::OutOfMoves);
}

void GameDirector::LeaveWithoutResult(LevelEndReason reason) {
    if (!_isRunningGame)
        return;
    // A result still on its way now stops at the guard in DeclareResult. GameEnded is not raised
    // here and no popup opens.
    _isRunningGame = false;
    if (_services.analytics)
        _services.analytics->EndLevel(*_analyticsTracker, reason);
}

// --- End of the game ------------------------------------------------------------------

void GameDirector::CleanUp() {
    // Callbacks already handed to popups now find the game gone.
    _lifeToken = std::make_shared<const bool>(true);
    // Board() is also null when the stored component is of another kind, as SetGameBoardInstance
    // permits. Such a component has no DeInitialize to call and is destroyed directly.
    if (GameBoard* board = Board())
        board->DeInitialize();
    else if (engine::Component* other = _gameBoardInstance.GetComponent())
        engine::Object::Destroy(other);
    // With the handle empty, a second CleanUp finds no board to end. The state and the tracker are
    // kept, so they can still be read afterwards.
    _gameBoardInstance.Reset();
    // Unused pools are picked before the session is ended, while the game just finished is still
    // the current one. With one earlier session preserved, pools used in this game or the previous
    // one stay.
    GameResourceController::DestroyUnusedResources(PRESERVED_PREVIOUS_SESSIONS);
    GameResourceController::EndSession();
}

// --- Properties ---------------------------------------------------------------------

GameBoard* GameDirector::Board() const {
    // Casting a null component gives null, so a missing board and a component that is not a
    // GameBoard look the same to callers.
    return dynamic_cast<GameBoard*>(_gameBoardInstance.GetComponent());
}

GameStateManager& GameDirector::StateManager() const {
    if (!_stateManager)
        throw engine::InvalidOperationException("The game has not been initialized");
    return *_stateManager;
}

LevelAnalyticsTracker& GameDirector::AnalyticsTracker() const {
    // Tested apart from the state because InitializeGameState drops the old tracker before it
    // builds the new state. During that stretch a state can exist without a tracker.
    if (!_analyticsTracker)
        throw engine::InvalidOperationException("The game has not been initialized");
    return *_analyticsTracker;
}
