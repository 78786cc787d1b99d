#include "board/rules/cascade/MoveItemsToTraveledDownIndices.h"

#include <string>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/core/Log.h"
#include "presentation/BIVAnimationPhaseManager.h"

void MoveItemsToTraveledDownIndices::Work() {
    if (!_gameBoard)
        return;
    // Moving a scene object never changes what a cell holds, so the davi are
    // moved as the walk meets them: the same order as collecting them first,
    // without a list to fill on every pass.
    const IntVector2 size = _gameBoard->BoardSize();
    const Board::SpaceGrid* grid = _gameBoard->GetBoardSpaceAsTwoDimensionalArray();
    for (int x = 0; grid && x < size.x; ++x) {
        // No diz of the column was given a new cell since the walk left it.
        if (_gameBoard->IsColumnSettled(x, Board::ColumnWalk::Moves)) {
#ifndef NDEBUG
            if (FindDizToMove(*grid, size, x)) {
                engine::Log::Error(SETTLED_COLUMN_MOVES_MESSAGE + std::to_string(x));
                MoveInColumn(*grid, size, x);
            }
#endif
            continue;
        }
        if (MoveInColumn(*grid, size, x))
            _gameBoard->MarkColumnSettled(x, Board::ColumnWalk::Moves);
    }
}

bool MoveItemsToTraveledDownIndices::MoveInColumn(const Board::SpaceGrid& grid, IntVector2 size,
                                                  int x) {
    BIVAnimationPhaseManager& phases = _gameBoard->PhaseManager();
    // Settled only while every diz is where it says it is: the board learns of
    // a diz's travel through the cell it names.
    bool settled = true;
    for (int y = 0; y < size.y; ++y) {
        Diz* diz = DizIn(grid, x, y);
        if (!diz)
            continue;
        if (diz->NeedMoveToIndices()) {
            phases.CreateNewAnimationPhaseIfNeeded(BIVAnimationPhaseManager::PhaseType::Movement);
            diz->MoveItemAndQueueVisuals();
        }
        settled = settled && !diz->NeedMoveToIndices() && diz->CurrentIndices() == IntVector2{x, y};
    }
    return settled;
}

bool MoveItemsToTraveledDownIndices::FindDizToMove(const Board::SpaceGrid& grid, IntVector2 size,
                                                   int x) {
    for (int y = 0; y < size.y; ++y) {
        const Diz* diz = DizIn(grid, x, y);
        if (diz && diz->NeedMoveToIndices())
            return true;
    }
    return false;
}

Diz* MoveItemsToTraveledDownIndices::DizIn(const Board::SpaceGrid& grid, int x, int y) {
    // Straight from the grid: the walk reads every cell of a column it walks.
    const BoardSpace* space = grid.IsInRange(x, y) ? grid.At(x, y).Get() : nullptr;
    return space ? space->HeldDiz() : nullptr;
}
