#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "board/model/SquareGridNeighborDirection.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class BoardSpace;
class Diz;
class GameBoard;
class Tile;

// The read-only query engine over one game board. It walks the grid in a fixed
// order and appends what it selects to lists the caller owns; it never changes
// the board.
//
// Board order: columns x = 0 .. columns-1 outer, rows y = 0 .. rows-1 inner,
// and in each cell its space, then its diz, then its tile. Direction order:
// Center, Right, Left, Up, Down, Upper_Right, Upper_Left, Lower_Right,
// Lower_Left. Cells off the board are skipped.
//
// The walks take any callable, so a query allocates nothing of its own.
class GameBoardItemPicker {
public:
    using MatchBoardItemDelegate = std::function<bool(const BoardItem&)>;

    explicit GameBoardItemPicker(GameBoard* inGridGameBoard);
    virtual ~GameBoardItemPicker() = default;

    // The item's kind is in `breakableType` and, unless `color` is ALL_COLORS,
    // its colour is compatible with `color` (so colourless items pass only with
    // ALL_COLORS).
    static bool MatchBreakable(const BoardItem& item, BoardItemType breakableType, DizColor color);

    template <typename F>
    void ForeachBoardItem(F&& methodPerItem) const;
    template <typename F>
    void ForeachBoardSpace(F&& spaceAction) const;
    template <typename F>
    void ForeachDiz(F&& dizAction) const;
    template <typename F>
    void ForeachTile(F&& tileAction) const;

    // Each selected cell around the centre, in direction order.
    template <typename F>
    void ForeachIndicesInDirection(IntVector2 centerIndices, SquareGridNeighborDirection dir,
                                   F&& idxAction) const;
    // The items of the selected cells that pass MatchBreakable and, when given,
    // the additional check.
    void AddBreakables(std::vector<BoardItem*>& outList, IntVector2 centreIndices,
                       SquareGridNeighborDirection dir, BoardItemType inBreakableTypes,
                       DizColor color, const MatchBoardItemDelegate& additionalCheck) const;

    GameBoard* Board() const;

private:
    static constexpr std::array<std::pair<SquareGridNeighborDirection, IntVector2>, 9>
        DIRECTION_ORDER{{
            {SquareGridNeighborDirection::Center, {0, 0}},
            {SquareGridNeighborDirection::Right, {1, 0}},
            {SquareGridNeighborDirection::Left, {-1, 0}},
            {SquareGridNeighborDirection::Up, {0, 1}},
            {SquareGridNeighborDirection::Down, {0, -1}},
            {SquareGridNeighborDirection::Upper_Right, {1, 1}},
            {SquareGridNeighborDirection::Upper_Left, {-1, 1}},
            {SquareGridNeighborDirection::Lower_Right, {1, -1}},
            {SquareGridNeighborDirection::Lower_Left, {-1, -1}},
        }};

    // The space of a cell on the board, or null.
    BoardSpace* SpaceAt(IntVector2 indices) const;
    IntVector2 Size() const;
    // The cell's items in cell order: space, diz, tile.
    template <typename F>
    static void ForeachItemOfSpace(BoardSpace& space, F&& action);

    engine::Ref<GameBoard> _gameBoard;
};

// The board's picker; it adds the shaped-area query of the area attacks.
class GameBoardItemPickerShape : public GameBoardItemPicker {
public:
    using GameBoardItemPicker::GameBoardItemPicker;
};

#include "board/model/GameBoardItemPicker.inl"
