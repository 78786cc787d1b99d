#include "board/rules/cascade/MoveItemsToTraveledDownIndices.h"

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "presentation/BIVAnimationPhaseManager.h"

void MoveItemsToTraveledDownIndices::Work() {
    if (!_gameBoard)
        return;
    // Moving a scene object never changes what a cell holds, so the davi are
    // moved as the walk meets them: the same order as collecting them first,
    // without a list to fill on every pass.
    BIVAnimationPhaseManager& phases = _gameBoard->PhaseManager();
    const IntVector2 size = _gameBoard->BoardSize();
    const Board::SpaceGrid* grid = _gameBoard->GetBoardSpaceAsTwoDimensionalArray();
    for (int x = 0; grid && x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // Straight from the grid: the walk reads every cell on every pass.
            const BoardSpace* space = grid->IsInRange(x, y) ? grid->At(x, y).Get() : nullptr;
            Diz* diz = space ? space->HeldDiz() : nullptr;
            if (!diz || !diz->NeedMoveToIndices())
                continue;
            phases.CreateNewAnimationPhaseIfNeeded(BIVAnimationPhaseManager::PhaseType::Movement);
            diz->MoveItemAndQueueVisuals();
        }
    }
}
