/*
 * Narrows the board to a few cells and waits for the turn played on them. Entering either falls
 * back to the spoken ending or sets up the outline, the block list and the double-click white
 * list; the inherited PrepareForExit then arms whichever ending was chosen.
 */
#include "presentation/tutorial/DoubleTapSingleCellPresentationStrategy.h"

#include <algorithm>

#include "board/input/GameBoardInputManager.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "presentation/hints/GameBoardHintsVisualiser.h"

void DoubleTapSingleCellPresentationStrategy::EnterTutorialStepInputMode() {
    SetInputMode(GameInputMode::TutorialMode);
    // Checked before anything is outlined or listed, because the spoken step's ending only locks
    // the input and would leave an outline or a list behind.
    if (!CanBePlayed()) {
        FallBackToSpokenStep();
        return;
    }
    const std::vector<IntVector2>& cells = _move.highLightIndices;
    if (GameBoardHintsVisualiser* hints = HintsVisualiser())
        hints->VisualiseListOfIndices(cells);
    // The list names the cells to refuse, so the step's own cells are the ones left out of it.
    _idxBlockList = CellsOfBoardItemsExcept([&cells](IntVector2 cell) {
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    });
    ApplyBlockList();
    if (GameBoardInputManager* input = BoardInputManager())
        input->SetIdxDoubleClickWhiteList(cells);
}

void DoubleTapSingleCellPresentationStrategy::ExitTutorialStepInputMode() {
    PotentialMatchPresentationStrategy::ExitTutorialStepInputMode();
    // The base exit withdraws the block list but knows nothing of the white list, which is
    // withdrawn here.
    if (GameBoardInputManager* input = BoardInputManager())
        input->SetIdxDoubleClickWhiteList(std::nullopt);
}

bool DoubleTapSingleCellPresentationStrategy::CanBePlayed() const {
    GameBoard* board = Board();
    if (!board)
        return false;
    // One responding cell is enough; a listed cell off the board is passed over.
    for (IntVector2 cell : _move.highLightIndices) {
        const Diz* diz = board->IsValidIndices(cell) ? board->GetDiz(cell) : nullptr;
        if (diz && diz->RespondToDoubleTap())
            return true;
    }
    std::vector<BoardItemPotentialMatch> matches;
    GameBoardMatchUtilities::GetGameBoardPotentialMatches(board, matches, _move.highLightIndices);
    return !matches.empty();
}
