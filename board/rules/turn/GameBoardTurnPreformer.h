#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "board/rules/turn/RunningCommands.h"
#include "commands/core/Command.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/game/GameInputMode.h"

class BoardItem;
class Diz;
class GameBoard;
class GameDirector;
class GameStateManager;
class IAttacker;

// Turns one player action into one resolved turn. Each kind of turn spends its
// move (or none, for the boosters), applies its opening hit, then
// CompleteGameBoardTurn runs the cascade loop to the end, starts the turn's
// queued animations and runs the end-of-turn steps: the win check, the loss
// check, a shuffle when no move is possible, and TurnComplete. Those steps run
// at once and again when no diz visual moves any more; only the second run
// checks for a loss. The win, the loss and the shuffle are timed sequences
// that wait until the board's animations have settled.
//
// One per board, made by the board's initialisation. The sequences it starts
// belong to it: they are cancelled when it goes.
//
// A turn that spends a move, or acts on davi chosen earlier, is refused (the
// operation answers false and nothing changes) when the game is no longer on
// or its davi are no longer on the board: a sequence queued before the last
// move, a win or a shuffle then finds nothing to do.
class GameBoardTurnPreformer {
public:
    using TurnStartedHandler = engine::Event<>;
    // (isGameDone, didWin, didShuffle)
    using TurnCompleteHandler = engine::Event<bool, bool, bool>;

    // Between the settled board and the director's win or loss.
    static constexpr float END_OF_GAME_DELAY = 0.5f;
    // Sequences the performer keeps room for: the end of a turn, a win, a loss, a shuffle.
    static constexpr std::size_t MOST_SEQUENCES_AT_ONCE = 4;

    explicit GameBoardTurnPreformer(GameBoard* inGameBoard);
    ~GameBoardTurnPreformer();
    GameBoardTurnPreformer(const GameBoardTurnPreformer&) = delete;
    GameBoardTurnPreformer& operator=(const GameBoardTurnPreformer&) = delete;

    // --- Turns (true when the turn was performed) ---------------------------
    // The two davi have already exchanged their cells.
    bool PerformGameBoardTurnViaSwipe(Diz* swipedDizA, Diz* swipedDizB);
    bool PerformGameBoardTurnViaDoubleTap(BoardItem* itemForRemoval);
    // `newComboPowerUp` is whatever stands in the combo's cell now (maybe
    // nothing, when the pair makes no power-up).
    bool PerformGameBoardTurnViaPowerUpCombo(Diz* newComboPowerUp);
    bool PerformGameBoardTurnViaIgpuClaw(BoardItem* itemForRemoval);
    bool PerformGameBoardTurnViaIgpuLaserGun(BoardItem* centerItem);

    // The common part of every turn; the list is empty except for swaps.
    void CompleteGameBoardTurn(std::vector<BoardItem*> powerUpsToHitViaSwipe = {});

    // --- End of turn ---------------------------------------------------------
    void EndOfTurnSteps(bool shouldCheckForLoss);
    // Waits until the board's animations are complete, then EndOfTurnSteps(true).
    KeloDesignPatterns::Command::CommandPtr EndOfTurnCommand();
    void CheckForWin();
    void CheckForGameOver();
    // Shuffles when no move is possible; true when a shuffle was started.
    bool CheckForShuffle();
    bool AreBoardAnimationsComplete() const;
    // Developer aid.
    void LogTurnCount() const;
    // The board is going: every running sequence ends now and no turn starts or completes
    // any more.
    void EndAllSequences();
    bool HasEnded() const { return _hasEnded; }

    // --- State -----------------------------------------------------------------
    bool IsTurnInProgress() const { return !_turnsInProgress.empty(); }
    // Not won, not lost, no shuffle running, and a move left.
    bool IsGameOn() const;
    bool IsShuffleInProgress() const { return _isShuffleInProgress; }
    void SetIsShuffleInProgress(bool inProgress) { _isShuffleInProgress = inProgress; }
    bool IsGameWon() const { return _isGameWon; }
    bool IsGameLost() const { return _isGameLost; }
    GameBoard* GameBoardView() const { return _gameBoard_.Get(); }
    int TurnCount() const { return _turnCount; }
    // Cascade passes of the last turn's loop, and whether it stopped at the limit.
    int LastTurnCascadeCount() const { return _lastTurnCascadeCount; }
    bool LastTurnReachedCascadeLimit() const { return _lastTurnReachedCascadeLimit; }
    // Timed sequences of this performer still running.
    std::size_t RunningSequenceCount() const { return _sequences.Count(); }

    // --- Events ------------------------------------------------------------------
    // Both start with no subscriber and are raised only when they have one.
    TurnStartedHandler& TurnStarted() { return _turnStarted; }
    TurnCompleteHandler& TurnComplete() { return _turnComplete; }

private:
    GameDirector* Director() const;
    GameStateManager* State() const;
    // Spends the move of a player's turn; false (and nothing spent) when the game
    // is not on.
    bool SpendMove();
    void HitOpeningItem(BoardItem* item, IAttacker& attacker);
    void SetInputMode(GameInputMode mode);
    // The wait for the settled board that every end-of-game and shuffle
    // sequence starts with.
    KeloDesignPatterns::Command::CommandPtr WaitForSettledBoard();
    void RunLossSequence();
    // The loss gives way to a win whenever every goal is reached before the
    // director hears of the loss.
    bool YieldLossToLateWin();
    void DeclareLoss();
    // The board shows no move and neither a shuffle nor a repaint finds one.
    void EndGameWithoutMoves();
    void RunShuffleSequence();

    TurnStartedHandler _turnStarted;
    TurnCompleteHandler _turnComplete;
    int _turnCount = 0;
    std::deque<int> _turnsInProgress;
    // Room for a swipe's two power-ups, lent to each turn's cascade loop.
    std::vector<BoardItem*> _swipedPowerUps;
    bool _isGameWon = false;
    bool _isGameLost = false;
    engine::Ref<GameBoard> _gameBoard_;
    bool _isShuffleInProgress = false;
    int _lastTurnCascadeCount = 0;
    bool _lastTurnReachedCascadeLimit = false;
    bool _hasEnded = false;
    RunningCommands _sequences;
};
