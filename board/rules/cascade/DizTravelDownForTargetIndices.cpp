#include "board/rules/cascade/DizTravelDownForTargetIndices.h"

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"

void DizTravelDownForTargetIndices::Work() {
    AttemptToTravelViaMoveType(MoveType::TravelDown);
}

void DizTravelDownForTargetIndices::WorkViaTrickleDown() {
    AttemptToTravelViaMoveType(MoveType::TrickleDown);
}

bool DizTravelDownForTargetIndices::AttemptToTravelViaMoveType(MoveType type) {
    if (!_gameBoard)
        return false;
    const BoardSpace* cell = _gameBoard->GetBoardSpace(_dizIndices);
    Diz* diz = cell ? cell->HeldDiz() : nullptr;
    if (!diz || !diz->Visuals())
        return false;
    if (IsHeldInPlace(*diz, *cell)) {
        // Held in place for good: it is at rest. A diz that fell into a cell
        // under a tile would otherwise count as travelling forever and keep
        // the cascade loop running to its pass limit.
        diz->ItemReachedFullRest();
        return false;
    }
    const IntVector2 current = diz->CurrentIndices();
    const IntVector2 target = type == MoveType::TravelDown
                                  ? _gameBoard->AttemptToTravelDown(current)
                                  : _gameBoard->AttemptToTrickleDown(current);
    if (target == current) {
        diz->ItemReachedFullRest();
        return false;
    }
    SetDaviNewIndices(diz, target);
    return true;
}

bool DizTravelDownForTargetIndices::IsHeldInPlace(const Diz& diz, const BoardSpace& cell) const {
    // Only a tile holds a diz in place, and only the tile of the diz's own
    // cell: a diz of this board that names this cell, which holds no tile, is
    // free (most davi, on every fall).
    if (!cell.HeldTile() && diz.CurrentIndices() == _dizIndices && diz.OnBoard() == _gameBoard)
        return false;
    return diz.IsChainedViaTile() || diz.IsBlockedViaTile();
}

void DizTravelDownForTargetIndices::SetDaviNewIndices(Diz* diz, IntVector2 newIndices) {
    const IntVector2 current = diz->CurrentIndices();
    if (_gameBoard->IsValidIndices(current))
        _gameBoard->RemoveDiz(current);
    _gameBoard->AddDiz(newIndices, diz);
    diz->SetNextIndicesForTravelAndTrickleDown(newIndices);
    diz->ItemIsUnRested();
}
