#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/level/BoardItemDescriptor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "foundation/grid/Array2D.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class BoardItemFactory;
class BoardLayerController;
class BoardSpace;
class Diz;
class GameBoard;
class Tile;

// The grid of one level's board: a rectangle of cells, each holding one space
// and, through the space, at most one diz and one tile. It converts between
// cells and positions in the board's object and answers the basic cell queries.
// x counts columns from the left, y rows from the bottom; one cell is one world
// unit, and the board's local origin is the centre of the whole grid.
//
// Every access to a cell is bounds-checked: a cell outside the grid (or any cell
// before the grid exists) is an IndexOutOfRangeException naming the cell.
// Callers that may reach outside the grid test IsValidIndices first.
class Board : public engine::Behaviour {
public:
    using SpaceGrid = Array2D<engine::Ref<BoardSpace>>;

    static constexpr float TILE_SIZE = 100.0f;
    static constexpr float PIXELS_PER_UNIT = 100.0f;
    static constexpr float TILE_WORLD_SIZE = 1.0f;

    Board();
    ~Board() override;

    // The board as the game's board, or null: what an item asks of its board
    // on every hit and every check, answered without a cast.
    virtual GameBoard* AsGameBoard() { return nullptr; }
    virtual const GameBoard* AsGameBoard() const { return nullptr; }

    IntVector2 BoardSize() const { return _boardSize; }
    void SetBoardSize(IntVector2 boardSize) { _boardSize = boardSize; }
    engine::Vector2 BoardWorldSize() const;
    // Made on first use, then kept.
    BoardLayerController& LayerController();
    BoardItemFactory& ItemFactory();

    bool IsValidIndices(IntVector2 indices) const;
    // The cell's space; null before the cell is populated.
    BoardSpace* GetBoardSpace(IntVector2 atIndices) const;
    // The same without the bounds check: null for a cell outside the grid, for
    // the walks that may look past the edge.
    // Every item's tile and cell questions come through here: kept inline.
    BoardSpace* FindBoardSpace(IntVector2 atIndices) const {
        if (!_boardSpaces || !_boardSpaces->IsInRange(atIndices.x, atIndices.y))
            return nullptr;
        return _boardSpaces->At(atIndices.x, atIndices.y).Get();
    }
    // The cell's diz or tile; null when there is none (or no space yet).
    Diz* GetDiz(IntVector2 atIndices) const;
    Tile* GetTile(IntVector2 atIndices) const;
    // By item family; null for ItemType::None or any other value.
    BoardItem* GetBoardItem(IntVector2 atIndices, BoardItemDescriptor::ItemType itemType) const;
    // Every cell's space, column by column from x = 0, each column from y = 0 up.
    std::vector<BoardSpace*> GetAllBoardSpaces() const;
    // The grid itself, not a copy; null before the game board is initialised.
    const SpaceGrid* GetBoardSpaceAsTwoDimensionalArray() const {
        return _boardSpaces ? &*_boardSpaces : nullptr;
    }
    bool IsSpacePlayable(IntVector2 inIndices) const;
    // Playable, or else a space items fall through.
    bool CanPassThroughSpace(IntVector2 inIndices) const;

    // The centre of the cell in the board's local space.
    engine::Vector2 IndicesToLocalPosition(IntVector2 indices) const;
    engine::Vector2 IndicesToLocalPosition(const engine::Vector2& indices) const;
    engine::Vector2 IndicesToWorldPosition(IntVector2 indices) const;
    // Nearest cell, halves to even; neither clamped nor validated.
    IntVector2 LocalPositionToIndices(const engine::Vector2& localPosition) const;
    IntVector2 WorldPositionToIndices(const engine::Vector2& worldPos) const;

    // Something may have changed whether a diz of the grid travels: a cell took
    // another diz or space, a diz of this board started or stopped travelling,
    // or an item of the board went. The next travel question scans again, and
    // the cell's column (every column, without a cell) is no longer settled.
    void MarkTravelStateChanged() {
        _travelStateKnown = false;
        MarkEveryColumnUnsettled();
    }
    void MarkTravelStateChanged(IntVector2 cell) {
        _travelStateKnown = false;
        if (cell.x >= 0 && static_cast<std::size_t>(cell.x) < _settledColumns.size())
            _settledColumns[static_cast<std::size_t>(cell.x)] = 0;
        else
            MarkEveryColumnUnsettled();
    }
    // A diz of this board started or stopped travelling: its column is no
    // longer settled while the diz is the diz of the cell it says it is in
    // (out of the grid it is no part of any column; it is put into one through
    // a cell, which unsettles that column).
    void MarkItemTravelChanged(const BoardItem& item);

    // The board-wide walks of a cascade pass that skip the columns where they
    // found nothing to do, for as long as nothing in the column changes (no
    // cell took another diz, tile or space, no diz of it started or stopped
    // travelling).
    // Refill: the column was found full (no new diz enters it). Anchor: the
    // column's lowest playable cell held no anchor diz.
    enum class ColumnWalk : std::uint8_t { Gravity = 1, Moves = 2, Refill = 4, Anchor = 8 };
    bool IsColumnSettled(int column, ColumnWalk walk) const {
        return column >= 0 && static_cast<std::size_t>(column) < _settledColumns.size() &&
               (_settledColumns[static_cast<std::size_t>(column)] &
                static_cast<std::uint8_t>(walk));
    }
    // The walk found nothing to do in the column and changed nothing there.
    void MarkColumnSettled(int column, ColumnWalk walk) {
        if (column >= 0 && static_cast<std::size_t>(column) < _settledColumns.size())
            _settledColumns[static_cast<std::size_t>(column)] |= static_cast<std::uint8_t>(walk);
    }

protected:
    // The grid, columns by rows, every cell empty.
    void CreateGrid(IntVector2 size);
    void DropGrid() {
        _boardSpaces.reset();
        MarkTravelStateChanged();
    }
    bool HasGrid() const { return _boardSpaces.has_value(); }
    // Bounds-checked access to a cell of the grid.
    engine::Ref<BoardSpace>& CellAt(IntVector2 indices);
    const engine::Ref<BoardSpace>& CellAt(IntVector2 indices) const;

private:
    [[noreturn]] void ThrowOutOfRange(IntVector2 indices) const;
    void MarkEveryColumnUnsettled() {
        std::fill(_settledColumns.begin(), _settledColumns.end(), 0);
    }

protected:
    // The last answer of the travel scan, while nothing has changed since.
    mutable bool _travelStateKnown = false;
    mutable bool _travelState = false;

private:
    std::optional<SpaceGrid> _boardSpaces;
    // Per column, the walks (ColumnWalk bits) that found it settled.
    std::vector<std::uint8_t> _settledColumns;
    IntVector2 _boardSize{0, 0};
    std::unique_ptr<BoardLayerController> _layerController_;
    std::unique_ptr<BoardItemFactory> _itemFactory_;
};
