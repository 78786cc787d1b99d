#include "board/rules/cascade/MoveAndRefillColumnsCascades.h"

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/cascade/CreateOneDizForColumn.h"
#include "board/rules/cascade/DizTravelDownForTargetIndices.h"
#include "board/rules/cascade/MoveItemsToTraveledDownIndices.h"
#include "board/rules/cascade/RestCascades.h"

void MoveAndRefillColumnsCascades::Work() {
    if (_gameBoard->HasTravelingDavi())
        MarkBoardStillFalling();
    const IntVector2 size = _gameBoard->BoardSize();
    // Bottom-up inside each column, reading the cells as they change: a stack
    // above a hole moves down one cell in one pass, and a diz that moved is not
    // met again.
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (_gameBoard->GetDiz({x, y}))
                DizTravelDownForTargetIndices(_gameBoard, {x, y}).Work();
        }
    }
    for (int x = 0; x < size.x; ++x) {
        if (!_gameBoard->IsColumnFull(x))
            CreateOneDizForColumn(_gameBoard, x).Work();
    }
    MoveItemsToTraveledDownIndices(_gameBoard).Work();
}

void MoveAndRefillColumnsCascades::WorkViaTrickleDown() {
    if (_gameBoard->HasTravelingDavi())
        return;
    // Nothing travels when the walk starts, so the board travels again exactly
    // once one diz has slid: from then on every diz only asks for another pass
    // (the board is not scanned again for each of them).
    bool boardTravels = false;
    const IntVector2 size = _gameBoard->BoardSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (!_gameBoard->GetDiz({x, y}))
                continue;
            if (boardTravels) {
                MarkBoardStillFalling();
                continue;
            }
            boardTravels = DizTravelDownForTargetIndices(_gameBoard, {x, y})
                               .AttemptToTravelViaMoveType(
                                   DizTravelDownForTargetIndices::MoveType::TrickleDown);
        }
    }
    MoveItemsToTraveledDownIndices(_gameBoard).Work();
}

void MoveAndRefillColumnsCascades::MarkBoardStillFalling() {
    SetDidTrigger(true);
    if (_restCascades)
        _restCascades->CheckTrickleBeforeMatches = true;
}
