#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/rules/BoardItemPotentialMatch.h"
#include "commands/queue/CommandQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/maths/MinMaxRangeFloat.h"

class GameBoard;
class GameBoardGridVisualiser;
class GameBoardHintsVisualiser;
class GameBoardTurnPreformer;
class GameDirector;

// Decides when the board shows a hint and which one. Once play has started and
// after every turn, it waits until the board is still (no shuffle, no diz
// displaced from its item or on its way), then a random while more, and shows
// the best move the board offers. A turn's start, the game's end, a shuffle or
// the next wait takes the hint down.
//
// One per board, made with it; bound when play starts. Its timer and its
// subscriptions end with the game (the board's teardown calls CleanUp), so
// nothing it started runs on a board that is gone.
class GameBoardHintsHandler {
public:
    static constexpr float MIN_WAIT_BEFORE_HINTS = 1.5f;
    static constexpr float MAX_WAIT_BEFORE_HINTS = 3.0f;

    GameBoardHintsHandler();
    ~GameBoardHintsHandler();
    GameBoardHintsHandler(const GameBoardHintsHandler&) = delete;
    GameBoardHintsHandler& operator=(const GameBoardHintsHandler&) = delete;

    // Binds the board, its visualiser, its turn performer and its director and
    // listens to them. A second Init first lets go of the first binding. The
    // grid is reached through the visualiser.
    void Init(GameBoard* board, GameBoardHintsVisualiser* hintsVisualiser,
              GameBoardGridVisualiser* gridVisualiser);
    // Stops the timer, takes the outline down and stops listening.
    void CleanUp();

    // Takes down what is shown and starts a new wait for the still board.
    void StartHintCommand();
    void StopVisualisingHint();
    void VisualiseHint();
    // The best move of the board: two power-ups paired first, then a power-up with
    // a diz, then by the match shape's place in the shape table; ties keep the
    // board's order. None when the board offers no move.
    std::optional<BoardItemPotentialMatch> GetHighestPriorityPotentialMatch() const;
    // The board's moves ordered as above (stable).
    static void SortByPriority(std::vector<BoardItemPotentialMatch>& matches);

    // The timer runs (waiting for the still board or for the random while).
    bool IsWaiting() const { return _hintStartCmd.IsRunning(); }
    bool IsBound() const { return _bound; }
    const KeloUtilities::MinMaxRangeFloat& WaitBeforeHints() const { return _waitBeforeHints; }

private:
    void OnGameStartedPlaying();
    void OnTurnStarted();
    void OnTurnComplete(bool isGameOver, bool didWin, bool didShuffle);
    void OnGameEnded(bool didWin);
    bool IsBoardStill() const;
    void Unsubscribe();

    GameDirector* _director = nullptr;
    engine::Ref<GameBoard> _gameBoard;
    GameBoardTurnPreformer* _turnPerformer = nullptr;
    engine::Ref<GameBoardHintsVisualiser> _hintsVisualiser;
    KeloDesignPatterns::Command::CommandQueue _hintStartCmd;
    KeloUtilities::MinMaxRangeFloat _waitBeforeHints;
    bool _bound = false;
    engine::EventHandle _startedPlayingHandle = 0;
    engine::EventHandle _gameEndedHandle = 0;
    engine::EventHandle _turnStartedHandle = 0;
    engine::EventHandle _turnCompleteHandle = 0;
    // Handlers left on an event outlive nothing: they find the handler gone.
    std::shared_ptr<GameBoardHintsHandler*> _self;
};
