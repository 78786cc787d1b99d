/*
 * Permutes the davi that may move among the cells they already hold until the caller's condition
 * accepts the board. The constructor records who takes part and where each one stands; Work runs
 * the trials on the live board and then either settles the davi or puts them back. The list of
 * davi and the list of original cells stay parallel throughout, and only _cells is shuffled.
 * ShuffleWithRepaintFallback wraps the job and turns to a repaint when the shuffle leaves the
 * board without a move.
 */
#include "board/rules/shuffle/ShuffleJob.h"

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/shuffle/RepaintDaviForPossibleMove.h"
#include "foundation/extensions/CollectionsExtensions.h"

ShuffleJob::ShuffleJob(GameBoard* gameBoard, SuccessCondition shuffleSuccessCondition,
                       bool animated)
    : _gameBoard(gameBoard),
      _shuffleSuccessCondition(std::move(shuffleSuccessCondition)),
      _isAnimated(animated) {
    GetShuffleableDavi(gameBoard, _daviForShuffle);
    _originalIndices.reserve(_daviForShuffle.size());
    for (const Diz* diz : _daviForShuffle)
        _originalIndices.push_back(diz->CurrentIndices());
}

void ShuffleJob::GetShuffleableDavi(GameBoard* gameBoard, std::vector<Diz*>& daviToShuffle) {
    if (!gameBoard)
        return;
    gameBoard->ItemPicker().ForeachDiz([&daviToShuffle](Diz& diz) {
        if (diz.CanBeShuffled() && !diz.IsBlockedViaTile() && !diz.IsChainedViaTile())
            daviToShuffle.push_back(&diz);
    });
}

bool ShuffleJob::HasMoveAndNoMatch(GameBoard& gameBoard) {
    // The second test turns down an arrangement that already holds a match before the player has
    // moved anything.
    return gameBoard.ConnectionsAvailable() && gameBoard.HasNoMatches();
}

void ShuffleJob::Work() {
    GameBoard* board = _gameBoard.Get();
    _arrangementsTried = 0;
    _foundArrangement = false;
    if (!board || !_shuffleSuccessCondition)
        return;
    // A board that already qualifies is left untouched: no diz is marked or moved, and
    // ArrangementsTried stays 0.
    if (_shuffleSuccessCondition(*board)) {
        _foundArrangement = true;
        return;
    }
    DoShuffle();
    _foundArrangement = _shuffleSuccessCondition(*board);
    if (_foundArrangement)
        SettleInNewCells();
    else
        RestoreOriginalCells();
}

bool ShuffleJob::DoShuffle() {
    GameBoard* board = _gameBoard.Get();
    if (!board || !_shuffleSuccessCondition)
        return false;
    _cells.clear();
    for (const Diz* diz : _daviForShuffle)
        _cells.push_back(diz->CurrentIndices());
    while (_arrangementsTried < MAX_ARRANGEMENTS) {
        // All davi leave before any is placed. With A in cell 1 and B in cell 2 trading places,
        // putting A in 2 and only then clearing B's old cell 2 would take A out again.
        for (const Diz* diz : _daviForShuffle)
            board->RemoveDiz(diz->CurrentIndices());
        // Each trial permutes the previous trial's order.
        KeloUtilities::CollectionsExtensions::Shuffle(_cells);
        for (std::size_t i = 0; i < _daviForShuffle.size(); ++i) {
            board->AddDiz(_cells[i], _daviForShuffle[i]);
            // Renamed once the arrangement is final, not on every trial.
            _daviForShuffle[i]->AssignCurrentIndices(_cells[i]);
        }
        ++_arrangementsTried;
        if (_shuffleSuccessCondition(*board))
            return true;
    }
    return false;
}

void ShuffleJob::SettleInNewCells() {
    for (Diz* diz : _daviForShuffle) {
        const IntVector2 cell = diz->CurrentIndices();
        if (_isAnimated) {
            // The scene object stays where it was until the command moves it.
            diz->SetShuffleIndices(cell);
        } else {
            // This is the cell the last trial assigned, set once more for the renaming that the
            // trials put off.
            diz->SetCurrentIndices(cell);
            diz->SnapItemToPosition();
        }
    }
}

void ShuffleJob::RestoreOriginalCells() {
    GameBoard* board = _gameBoard.Get();
    // All cells are emptied first, so no diz ever stands in two cells at once.
    for (const Diz* diz : _daviForShuffle)
        board->RemoveDiz(diz->CurrentIndices());
    // Index i means the same diz in both lists, because neither is reordered after the
    // constructor.
    for (std::size_t i = 0; i < _daviForShuffle.size(); ++i) {
        board->RemoveDiz(_originalIndices[i]);
        board->AddDiz(_originalIndices[i], _daviForShuffle[i]);
        _daviForShuffle[i]->SetCurrentIndices(_originalIndices[i]);
    }
}

bool ShuffleJob::ShuffleWithRepaintFallback(GameBoard* gameBoard,
                                            const SuccessCondition& shuffleSuccessCondition,
                                            bool animated) {
    if (!gameBoard)
        return false;
    ShuffleJob shuffle(gameBoard, shuffleSuccessCondition, animated);
    shuffle.Work();
    // A board that kept a ready match but has a move is playable: the match
    // resolves in the next cascade.
    if (shuffle.FoundArrangement() || gameBoard->ConnectionsAvailable())
        return true;
    // A failed job has put every diz back, so the repaint starts from the original layout.
    RepaintDaviForPossibleMove repaint(gameBoard, shuffleSuccessCondition, animated);
    repaint.Work();
    return repaint.Succeeded();
}
