/*
 * Decides when a hint is shown and for which match. Events of the director and the turn performer
 * start or cancel a short command queue, which waits for a still board, then for a random time,
 * and then gives the best potential match to the visualiser. Each start clears the earlier queue
 * and hint first, so one hint at most is pending. Init binds the events and CleanUp releases them.
 */
#include "presentation/hints/GameBoardHintsHandler.h"

#include <algorithm>

#include "board/model/GameBoard.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/PaintedBoardMatches.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/core/BlockPool.h"
#include "flow/game/GameDirector.h"
#include "presentation/hints/GameBoardHintsVisualiser.h"

using KeloDesignPatterns::Command::WaitCommand;
using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;

namespace {

// The shape's place in the shape table; -1 for none (power-up pairings).
int ShapePosition(const BoardItemMatchShape* shape) {
    if (!shape)
        return -1;
    const auto& shapes = PaintedBoardMatches::GetAllShapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // The address settles it for a pointer into the table; comparing the contents also finds a
        // shape that was copied from it.
        if (&shapes[i] == shape || shapes[i] == *shape)
            return static_cast<int>(i);
    }
    return -1;
}

// Lower ranks first: two power-ups, then a power-up with a diz, then the rest.
int PairingRank(const BoardItemPotentialMatch& match) {
    // The second power-up is tested first, since a match with two would otherwise be ranked 1
    // whenever its first is set too.
    if (match.secondPowerUpIndices)
        return 0;
    return match.firstPowerUpIndices ? 1 : 2;
}

}  // namespace

// The event callbacks hold this pointer cell weakly, so they can tell whether the handler still
// exists.
GameBoardHintsHandler::GameBoardHintsHandler()
    : _self(std::make_shared<GameBoardHintsHandler*>(this)) {}

// Leaves the event subscriptions in place: once the cell is emptied or released, their callbacks
// do nothing.
GameBoardHintsHandler::~GameBoardHintsHandler() {
    // The running wait is not cancelled by the queue's own end: cancel it here.
    _hintStartCmd.CancelAndClearCommands();
    if (GameBoardHintsVisualiser* visualiser = _hintsVisualiser.Get())
        visualiser->StopVisualising();
    *_self = nullptr;
}

void GameBoardHintsHandler::Init(GameBoard* board, GameBoardHintsVisualiser* hintsVisualiser,
                                 GameBoardGridVisualiser*) {
    // The old events must be released before the pointers below are overwritten, or they could no
    // longer be removed and would keep calling this handler.
    if (_bound)
        CleanUp();
    _gameBoard.Reset(board);
    _hintsVisualiser.Reset(hintsVisualiser);
    // A missing board, director or turn performer is accepted; the events of that source are
    // simply not bound.
    _turnPerformer = board && board->HasTurnPreformer() ? &board->TurnPreformer() : nullptr;
    _director = board ? board->OnGameDirector() : nullptr;
    _waitBeforeHints = {MIN_WAIT_BEFORE_HINTS, MAX_WAIT_BEFORE_HINTS};
    const std::weak_ptr<GameBoardHintsHandler*> self = _self;
    // Wraps an action so that it runs only while the handler exists, and passes the event's
    // arguments on: GameEnded's bool arrives as didWin after the handler itself.
    auto forSelf = [self](auto action) {
        return [self, action](auto... args) {
            if (const auto alive = self.lock(); alive && *alive)
                action(**alive, args...);
        };
    };
    if (_director) {
        _startedPlayingHandle = _director->GameStartedPlaying().Add(
            forSelf([](GameBoardHintsHandler& h) { h.OnGameStartedPlaying(); }));
        _gameEndedHandle = _director->GameEnded().Add(
            forSelf([](GameBoardHintsHandler& h, bool didWin) { h.OnGameEnded(didWin); }));
    }
    if (_turnPerformer) {
        _turnStartedHandle = _turnPerformer->TurnStarted().Add(
            forSelf([](GameBoardHintsHandler& h) { h.OnTurnStarted(); }));
        _turnCompleteHandle = _turnPerformer->TurnComplete().Add(
            forSelf([](GameBoardHintsHandler& h, bool done, bool won, bool shuffled) {
                h.OnTurnComplete(done, won, shuffled);
            }));
    }
    _bound = true;
}

// Safe to repeat: after the first call the source pointers are null, so Unsubscribe finds nothing
// to remove.
void GameBoardHintsHandler::CleanUp() {
    _hintStartCmd.CancelAndClearCommands();
    if (GameBoardHintsVisualiser* visualiser = _hintsVisualiser.Get())
        visualiser->Cleanup();
    Unsubscribe();
}

void GameBoardHintsHandler::Unsubscribe() {
    if (_director) {
        _director->GameStartedPlaying().Remove(_startedPlayingHandle);
        _director->GameEnded().Remove(_gameEndedHandle);
    }
    if (_turnPerformer) {
        _turnPerformer->TurnStarted().Remove(_turnStartedHandle);
        _turnPerformer->TurnComplete().Remove(_turnCompleteHandle);
    }
    // Cleared only after the removals, which need these pointers to reach the events.
    _director = nullptr;
    _turnPerformer = nullptr;
    _bound = false;
}

void GameBoardHintsHandler::OnGameStartedPlaying() {
    StartHintCommand();
}

void GameBoardHintsHandler::OnTurnStarted() {
    StopVisualisingHint();
}

void GameBoardHintsHandler::OnTurnComplete(bool isGameOver, bool, bool didShuffle) {
    // After a shuffle no new wait begins here; hints stay off until a later event starts one.
    if (isGameOver || didShuffle)
        StopVisualisingHint();
    else
        StartHintCommand();
}

void GameBoardHintsHandler::OnGameEnded(bool) {
    StopVisualisingHint();
}

bool GameBoardHintsHandler::IsBoardStill() const {
    const GameBoard* board = _gameBoard.Get();
    // No board counts as still, so the wait can end; the queue's last step checks for the board
    // again and shows nothing.
    if (!board)
        return true;
    const bool shuffling = _turnPerformer && _turnPerformer->IsShuffleInProgress();
    return !shuffling && !board->HasAnimatingDavi() && !board->HasTravelingDavi();
}

void GameBoardHintsHandler::StartHintCommand() {
    // Without this the new steps would be added behind those of an unfinished wait.
    StopVisualisingHint();
    // The queued steps hold a bare pointer to this handler, so the destructor has to cancel the
    // queue before the object goes.
    _hintStartCmd.AddCommand(
        engine::MakePooled<WaitUntilConditionMetCommand>([this] { return IsBoardStill(); }));
    // Drawn now, while the queue is built: the wait counts from the still board.
    _hintStartCmd.AddCommand(engine::MakePooled<WaitCommand>(_waitBeforeHints.GetRandomValue()));
    _hintStartCmd.AddCommand(engine::MakePooled<KeloDesignPatterns::Command::SimpleCommand>([this] {
        // The board may have gone during the waits, so it is checked again just before showing.
        if (_gameBoard.Get())
            VisualiseHint();
    }));
    _hintStartCmd.StartProcessingCommands();
}

void GameBoardHintsHandler::StopVisualisingHint() {
    // The queue is cancelled before the visualiser stops, so a pending step cannot bring up
    // another hint afterwards.
    _hintStartCmd.CancelAndClearCommands();
    if (GameBoardHintsVisualiser* visualiser = _hintsVisualiser.Get())
        visualiser->StopVisualising();
}

void GameBoardHintsHandler::VisualiseHint() {
    GameBoardHintsVisualiser* visualiser = _hintsVisualiser.Get();
    if (!visualiser)
        return;
    // The match is searched for only now, so it fits the board as it stands after the waits. With
    // no match nothing is shown.
    if (const std::optional<BoardItemPotentialMatch> match = GetHighestPriorityPotentialMatch())
        visualiser->VisualiseHintForPotentialMatch(*match);
}

std::optional<BoardItemPotentialMatch> GameBoardHintsHandler::GetHighestPriorityPotentialMatch()
    const {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return std::nullopt;
    std::vector<BoardItemPotentialMatch> matches;
    GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(board, matches);
    if (matches.empty())
        return std::nullopt;
    SortByPriority(matches);
    return matches.front();
}

// Orders by pairing rank, then by the shape's place in the table. A pair of power-ups (rank 0)
// comes before a match without power-ups (rank 2), whatever its shape; within rank 2, shape
// position 1 comes before 4. Ties keep the order in which the matches were found, because the sort
// is stable.
void GameBoardHintsHandler::SortByPriority(std::vector<BoardItemPotentialMatch>& matches) {
    std::stable_sort(matches.begin(), matches.end(),
                     [](const BoardItemPotentialMatch& a, const BoardItemPotentialMatch& b) {
                         const int rankA = PairingRank(a);
                         const int rankB = PairingRank(b);
                         if (rankA != rankB)
                             return rankA < rankB;
                         // A match without a known shape has position -1 and so goes first within
                         // its rank.
                         return ShapePosition(a.potentialMatchShape) <
                                ShapePosition(b.potentialMatchShape);
                     });
}
