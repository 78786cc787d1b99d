#include "board/rules/cascade/MoveAndRefillColumnsCascades.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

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
const BoardSpace* SpaceIn(const Board::SpaceGrid& grid, int x, int y) {
    return grid.IsInRange(x, y) ? grid.At(x, y).Get() : nullptr;
}

// The rows of a column the walks read: those of the board that the grid has.
int WalkedRows(const Board::SpaceGrid& grid, IntVector2 size) {
    return std::min(size.y, grid.Length1());
}

// The one-cell fall of a diz in its own cell (x, y) would find no room:
// `below` is the space of the cell below (null on row 0 or where there is
// none), which the walk read one step before. A gap below is fallen through:
// only the full step knows where to.
bool NoRoomToFall(int y, const BoardSpace* below) {
    if (y == 0 || !below)
        return true;
    return below->IsPlayable() ? below->HeldDiz() != nullptr : !below->CanBePassedThrough();
}

// A diz at rest in its own cell whose one-cell fall would find no room: the
// fall would leave it where and as it is. The walk meets every diz of the
// board on every pass, and most stand on another diz.
bool SurelyStaysOnFall(const Diz& diz, int x, int y, const BoardSpace* below) {
    return diz.IsAtFullRest() && diz.CurrentIndices() == IntVector2{x, y} && NoRoomToFall(y, below);
}

// The cell is one a diz may slide into: playable, holding no diz.
bool IsFreeCell(const BoardSpace* space) {
    return space && !space->HeldDiz() && space->IsPlayable();
}

// One column as the diagonal step reads it: which cells a diz may slide
// into and the diz of each cell, for the rows a mask holds; the rows above
// (on no board a level can describe) are read from the grid when asked.
struct SlideColumn {
    static constexpr int KEPT_ROWS = 64;
    const Board::SpaceGrid* grid = nullptr;
    int x = -1;
    std::uint64_t free = 0;
    std::array<Diz*, KEPT_ROWS> davi{};

    void Read(const Board::SpaceGrid& inGrid, int inX, int height) {
        grid = &inGrid;
        x = inX;
        free = 0;
        for (int y = 0; y < std::min(height, KEPT_ROWS); ++y) {
            const BoardSpace* space = SpaceIn(inGrid, x, y);
            davi[static_cast<std::size_t>(y)] = space ? space->HeldDiz() : nullptr;
            if (IsFreeCell(space))
                free |= std::uint64_t{1} << y;
        }
    }
    // Outside the board (no column read) nothing is free.
    void Clear() {
        grid = nullptr;
        free = 0;
    }
    bool IsFree(int y) const {
        if (!grid || y < 0)
            return false;
        return y < KEPT_ROWS ? ((free >> y) & 1) != 0 : IsFreeCell(SpaceIn(*grid, x, y));
    }
    Diz* DizAt(int y) const {
        if (y < KEPT_ROWS)
            return davi[static_cast<std::size_t>(y)];
        const BoardSpace* space = SpaceIn(*grid, x, y);
        return space ? space->HeldDiz() : nullptr;
    }
};

// Some cell after (x, y) in the walk's order (up the column, then the next
// columns) holds a diz.
bool HoldsDizAfter(const Board::SpaceGrid& grid, IntVector2 size, int x, int y) {
    const int width = std::min(size.x, grid.Length0());
    const int height = WalkedRows(grid, size);
    for (int column = x; column < width; ++column) {
        for (int row = column == x ? y + 1 : 0; row < height; ++row) {
            const BoardSpace* space = grid.At(column, row).Get();
            if (space && space->HeldDiz())
                return true;
        }
    }
    return false;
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
    for (int x = 0; x < size.x; ++x)
        RefillColumn(x);
    MoveItemsToTraveledDownIndices(_gameBoard).Work();
}

void MoveAndRefillColumnsCascades::RefillColumn(int x) {
    // A column found full stays full until something in it changes.
    if (_gameBoard->IsColumnSettled(x, Board::ColumnWalk::Refill)) {
#ifndef NDEBUG
        if (_gameBoard->IsColumnFull(x))
            return;
        engine::Log::Error(FULL_COLUMN_TAKES_MESSAGE + std::to_string(x));
#else
        return;
#endif
    }
    if (_gameBoard->IsColumnFull(x))
        _gameBoard->MarkColumnSettled(x, Board::ColumnWalk::Refill);
    else
        CreateOneDizForColumn(_gameBoard, x).Work();
}

bool MoveAndRefillColumnsCascades::FallInColumn(const Board::SpaceGrid& grid, IntVector2 size,
                                                int x) {
    if (!grid.IsInRange(x, 0))
        return true;
    bool settled = true;
    const BoardSpace* below = nullptr;
    const int height = WalkedRows(grid, size);
    for (int y = 0; y < height; ++y) {
        // A fall changes what cells hold, never their spaces: the space read
        // for this row is the one below the next.
        const BoardSpace* space = grid.At(x, y).Get();
        Diz* diz = space ? space->HeldDiz() : nullptr;
        if (diz && !SurelyStaysOnFall(*diz, x, y, below)) {
            settled = false;
            // A diz that travelled here and has no room left comes to rest, as
            // the step would rest it (held by a tile or not); only a diz with
            // room, or not in its own cell, needs the step.
            if (diz->CurrentIndices() == IntVector2{x, y} && NoRoomToFall(y, below)) {
                if (diz->Visuals())
                    diz->ItemReachedFullRest();
            } else {
                DizTravelDownForTargetIndices(_gameBoard, {x, y}).Work();
            }
        }
        below = space;
    }
    return settled;
}

void MoveAndRefillColumnsCascades::CheckSettledColumn(const Board::SpaceGrid& grid, IntVector2 size,
                                                      int x) {
    const int height = WalkedRows(grid, size);
    for (int y = 0; grid.IsInRange(x, 0) && y < height; ++y) {
        const BoardSpace* space = grid.At(x, y).Get();
        const Diz* diz = space ? space->HeldDiz() : nullptr;
        if (diz && !SurelyStaysOnFall(*diz, x, y, y > 0 ? grid.At(x, y - 1).Get() : nullptr)) {
            engine::Log::Error(SETTLED_COLUMN_MOVES_MESSAGE + std::to_string(x));
            FallInColumn(grid, size, x);
            return;
        }
    }
}

void MoveAndRefillColumnsCascades::WorkViaTrickleDown() {
    if (_gameBoard->HasTravelingDavi())
        return;
    // Nothing travels when the walk starts, so at most one diz slides: the
    // walk ends there. Every diz the walk would still have met only asks for
    // another pass, so one look for any of them does the same.
    const IntVector2 size = _gameBoard->BoardSize();
    const Board::SpaceGrid* grid = _gameBoard->GetBoardSpaceAsTwoDimensionalArray();
    const int width = grid ? std::min(size.x, grid->Length0()) : 0;
    const int height = grid ? WalkedRows(*grid, size) : 0;
    // Each column is read once, one column ahead of the walk: until a diz
    // slides, the walk changes nothing.
    SlideColumn columns[3];
    SlideColumn* left = &columns[0];
    SlideColumn* here = &columns[1];
    SlideColumn* right = &columns[2];
    if (width > 0)
        here->Read(*grid, 0, height);
    for (int x = 0; x < width; ++x) {
        if (x + 1 < width)
            right->Read(*grid, x + 1, height);
        else
            right->Clear();
        for (int y = 0; y < height; ++y) {
            const Diz* diz = here->DizAt(y);
            if (!diz)
                continue;
            // At rest in its own cell with neither lower cell free: it stays.
            if (diz->IsAtFullRest() && diz->CurrentIndices() == IntVector2{x, y} &&
                !left->IsFree(y - 1) && !right->IsFree(y - 1))
                continue;
            if (DizTravelDownForTargetIndices(_gameBoard, {x, y})
                    .AttemptToTravelViaMoveType(
                        DizTravelDownForTargetIndices::MoveType::TrickleDown)) {
                if (HoldsDizAfter(*grid, size, x, y))
                    MarkBoardStillFalling();
                MoveItemsToTraveledDownIndices(_gameBoard).Work();
                return;
            }
        }
        std::swap(left, here);
        std::swap(here, right);
    }
    MoveItemsToTraveledDownIndices(_gameBoard).Work();
}

void MoveAndRefillColumnsCascades::MarkBoardStillFalling() {
    SetDidTrigger(true);
    if (_restCascades)
        _restCascades->CheckTrickleBeforeMatches = true;
}
