#include "board/rules/cascade/MoveItemsToTraveledDownIndices.h"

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
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            Diz* diz = _gameBoard->GetDiz({x, y});
            if (!diz || !diz->NeedMoveToIndices())
                continue;
            phases.CreateNewAnimationPhaseIfNeeded(BIVAnimationPhaseManager::PhaseType::Movement);
            diz->MoveItemAndQueueVisuals();
        }
    }
}
