#include "board/rules/cascade/MoveAndRefillColumnsCascades.h"

#include <string>

#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/cascade/CreateOneDizForColumn.h"
#include "board/rules/cascade/DizTravelDownForTargetIndices.h"
#include "board/rules/cascade/MoveItemsToTraveledDownIndices.h"
#include "board/rules/cascade/RestCascades.h"
#include "engine/core/Log.h"

namespace {

// The cell's space straight from the grid, or null (also outside it).
const BoardSpace* SpaceIn(const Board::SpaceGrid& grid, IntVector2 size, int x, int y) {
    if (x < 0 || x >= size.x || y < 0 || y >= size.y || !grid.IsInRange(x, y))
        return nullptr;
    return grid.At(x, y).Get();
}

// A diz at rest in its own cell whose one-cell fall would find no room: the
// fall would leave it where and as it is. The walk meets every diz of the
// board on every pass, and most stand on another diz.
bool SurelyStaysOnFall(const Board::SpaceGrid& grid, IntVector2 size, const Diz& diz, int x,
                       int y) {
    if (!diz.IsAtFullRest() || diz.CurrentIndices() != IntVector2{x, y})
        return false;
    if (y == 0)
        return true;
    const BoardSpace* below = SpaceIn(grid, size, x, y - 1);
    if (!below)
        return true;
    // A gap below is fallen through: only the full step knows where to.
    return below->IsPlayable() ? below->HeldDiz() != nullptr : !below->CanBePassedThrough();
}

// The same for the diagonal step: neither lower cell is a free playable one.
bool SurelyStaysOnSlide(const Board::SpaceGrid& grid, IntVector2 size, const Diz& diz, int x,
                        int y) {
    if (!diz.IsAtFullRest() || diz.CurrentIndices() != IntVector2{x, y})
        return false;
    for (const int dx : {-1, 1}) {
        const BoardSpace* space = SpaceIn(grid, size, x + dx, y - 1);
        if (space && space->IsPlayable() && !space->HeldDiz())
            return false;
    }
    return true;
}

}  // namespace

void MoveAndRefillColumnsCascades::Work() {
    if (_gameBoard->HasTravelingDavi())
        MarkBoardStillFalling();
    const IntVector2 size = _gameBoard->BoardSize();
    // Bottom-up inside each column, reading the cells as they change: a stack
    // above a hole moves down one cell in one pass, and a diz that moved is not
    // met again.
    const Board::SpaceGrid* grid = _gameBoard->GetBoardSpaceAsTwoDimensionalArray();
    for (int x = 0; grid && x < size.x; ++x) {
        // A column where every diz stayed put, and where nothing changed since,
        // would stay put again.
        if (_gameBoard->IsColumnSettled(x, Board::ColumnWalk::Gravity)) {
#ifndef NDEBUG
            CheckSettledColumn(*grid, size, x);
#endif
            continue;
        }
        if (FallInColumn(*grid, size, x))
            _gameBoard->MarkColumnSettled(x, Board::ColumnWalk::Gravity);
    }
    for (int x = 0; x < size.x; ++x) {
        if (!_gameBoard->IsColumnFull(x))
            CreateOneDizForColumn(_gameBoard, x).Work();
    }
    MoveItemsToTraveledDownIndices(_gameBoard).Work();
}

bool MoveAndRefillColumnsCascades::FallInColumn(const Board::SpaceGrid& grid, IntVector2 size,
                                                int x) {
    bool settled = true;
    for (int y = 0; y < size.y; ++y) {
        const BoardSpace* space = SpaceIn(grid, size, x, y);
        const Diz* diz = space ? space->HeldDiz() : nullptr;
        if (diz && !SurelyStaysOnFall(grid, size, *diz, x, y)) {
            settled = false;
            DizTravelDownForTargetIndices(_gameBoard, {x, y}).Work();
        }
    }
    return settled;
}

void MoveAndRefillColumnsCascades::CheckSettledColumn(const Board::SpaceGrid& grid, IntVector2 size,
                                                      int x) {
    for (int y = 0; y < size.y; ++y) {
        const BoardSpace* space = SpaceIn(grid, size, x, y);
        const Diz* diz = space ? space->HeldDiz() : nullptr;
        if (diz && !SurelyStaysOnFall(grid, size, *diz, x, y)) {
            engine::Log::Error(SETTLED_COLUMN_MOVES_MESSAGE + std::to_string(x));
            FallInColumn(grid, size, x);
            return;
        }
    }
}

void MoveAndRefillColumnsCascades::WorkViaTrickleDown() {
    if (_gameBoard->HasTravelingDavi())
        return;
    // Nothing travels when the walk starts, so the board travels again exactly
    // once one diz has slid: from then on every diz only asks for another pass
    // (the board is not scanned again for each of them).
    bool boardTravels = false;
    const IntVector2 size = _gameBoard->BoardSize();
    const Board::SpaceGrid* grid = _gameBoard->GetBoardSpaceAsTwoDimensionalArray();
    for (int x = 0; grid && x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const BoardSpace* space = SpaceIn(*grid, size, x, y);
            const Diz* diz = space ? space->HeldDiz() : nullptr;
            if (!diz)
                continue;
            if (boardTravels) {
                MarkBoardStillFalling();
                continue;
            }
            if (SurelyStaysOnSlide(*grid, size, *diz, x, y))
                continue;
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
