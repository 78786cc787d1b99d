/*
 * Looks by trial for colours that make the board meet the caller's condition. The constructor
 * fixes the davi and their original colours, and the later steps work on those two lists. Work
 * paints, breaks up ready matches and tests, over and over, then either keeps the new colours or
 * puts the old ones back. The tries are made on the board itself, each overwriting the colours of
 * the one before.
 */
#include "board/rules/shuffle/RepaintDaviForPossibleMove.h"

#include <algorithm>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemGlob.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/PaintedBoardMatches.h"
#include "board/rules/shuffle/ShuffleJob.h"
#include "foundation/extensions/CollectionsExtensions.h"
#include "presentation/ClassicDizVisual.h"

RepaintDaviForPossibleMove::RepaintDaviForPossibleMove(GameBoard* gameBoard,
                                                       SuccessCondition successCondition,
                                                       bool animated)
    : _gameBoard(gameBoard), _successCondition(std::move(successCondition)), _isAnimated(animated) {
    // _originalColors[i] belongs to _davi[i], so the two lists must keep the same length and
    // order. The davi are held by plain pointers and have to outlive the job.
    GetRepaintableDavi(gameBoard, _davi);
    _originalColors.reserve(_davi.size());
    for (const Diz* diz : _davi)
        _originalColors.push_back(diz->GetDizColor());
}

void RepaintDaviForPossibleMove::GetRepaintableDavi(GameBoard* gameBoard,
                                                    std::vector<Diz*>& outDavi) {
    std::vector<Diz*> shuffleable;
    ShuffleJob::GetShuffleableDavi(gameBoard, shuffleable);
    for (Diz* diz : shuffleable) {
        if (diz->GetBoardItemType() == BoardItemType::ClassicDiz)
            outDavi.push_back(diz);
    }
}

void RepaintDaviForPossibleMove::Work() {
    // Resetting both results lets a second call report only on itself.
    _succeeded = false;
    _triesMade = 0;
    GameBoard* board = _gameBoard.Get();
    if (!board || !_successCondition)
        return;
    if (_successCondition(*board)) {
        _succeeded = true;
        return;
    }
    // Without colours to draw from nothing can change.
    if (_davi.empty() || board->CurrentAvailableColorOptions().empty())
        return;
    while (!_succeeded && _triesMade < MAX_REPAINT_TRIES) {
        ++_triesMade;
        PaintAll();
        RepaintReadyMatches();
        _succeeded = _successCondition(*board);
    }
    // The last random paint must not stay on a board that still fails the condition.
    if (!_succeeded) {
        RestoreColors();
        return;
    }
    if (_isAnimated)
        HoldOldColorsUntilPopIn();
}

void RepaintDaviForPossibleMove::PaintAll() {
    const auto& options = _gameBoard.Get()->CurrentAvailableColorOptions();
    for (Diz* diz : _davi)
        diz->SetDizColor(KeloUtilities::CollectionsExtensions::RandomElement(options));
}

bool RepaintDaviForPossibleMove::IsRepaintable(const Diz* diz) const {
    return std::find(_davi.begin(), _davi.end(), diz) != _davi.end();
}

void RepaintDaviForPossibleMove::RepaintReadyMatches() {
    GameBoard* board = _gameBoard.Get();
    const auto& options = board->CurrentAvailableColorOptions();
    // New random colours can form new matches, so the board is searched again after each repaint.
    // The cap ends the loop when matches keep coming back, for instance one made only of davi that
    // may not be repainted. No search follows the last pass, so a ready match can remain when the
    // condition is tested.
    for (int pass = 0; pass < MAX_MATCH_REPAINT_PASSES; ++pass) {
        _globs.SearchWholeBoard(board);
        GameBoardMatchUtilities::GetMatchWorthyGlobs(_globs, PaintedBoardMatches::GetAllShapes(),
                                                     _matchWorthyGlobs);
        if (_matchWorthyGlobs.empty())
            return;
        for (const BoardItemGlob* glob : _matchWorthyGlobs) {
            for (BoardItem* item : glob->ItemsWithinGlob()) {
                auto* diz = dynamic_cast<Diz*>(item);
                // A glob may include davi outside the list, such as held ones, and those keep
                // their colour.
                if (diz && IsRepaintable(diz))
                    diz->SetDizColor(KeloUtilities::CollectionsExtensions::RandomElement(options));
            }
        }
    }
}

void RepaintDaviForPossibleMove::RestoreColors() {
    for (std::size_t i = 0; i < _davi.size(); ++i)
        _davi[i]->SetDizColor(_originalColors[i]);
}

void RepaintDaviForPossibleMove::HoldOldColorsUntilPopIn() {
    for (std::size_t i = 0; i < _davi.size(); ++i) {
        Diz* diz = _davi[i];
        // Only the visual returns to the old colour while the diz keeps the new one, so the two
        // differ until the pop-in sets the visual from the diz.
        if (auto* visual = dynamic_cast<ClassicDizVisual*>(diz->Visuals()))
            visual->SetDizColor(_originalColors[i]);
        // ShuffleBoardCommand takes only davi that need a shuffle move, so a diz without one is
        // sent to its own cell. A move set earlier is kept.
        if (!diz->NeedShuffleToIndices())
            diz->SetShuffleIndices(diz->CurrentIndices());
    }
}
