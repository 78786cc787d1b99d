#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "board/model/SquareGridNeighborDirection.h"
#include "board/rules/BoardItemShapeSelection.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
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
    // Every held diz that is a T.
    template <typename T, typename F>
    void ForeachDiz(F&& dizAction) const;

    // --- Whole board, board order ------------------------------------------
    // At most one item per cell: the space if it is a T, else the diz, else the tile.
    template <typename T>
    std::vector<T*> GetBoardItemsOfType() const;
    template <typename P>
    void AddAllMatchingBoardItems(P&& matchPredicate,
                                  std::vector<BoardItem*>& outMatchedItems) const;
    template <typename P>
    void AddAllMatchingAndMismatchingBoardItems(
        P&& matchPredicate, std::unordered_set<BoardItem*>& outMatchedItems,
        std::unordered_set<BoardItem*>& outMismatchedItems) const;
    // Every diz whose space holds a tile; the predicate is not consulted.
    template <typename P>
    void AddAllDaviUnderTiles(P&& matchPredicate, std::vector<BoardItem*>& outMatchedItems) const;
    // Every non-null result of the getter (BoardItem& -> T*) over all items.
    template <typename T, typename G>
    void AddFromBoardItems(G&& getFromBoardItemDelegate, std::vector<T*>& outList) const;

    // --- Neighbourhoods, direction order -----------------------------------
    void PopulateBoardIndicesViaGridDirection(IntVector2 centerIndices,
                                              SquareGridNeighborDirection dir,
                                              std::vector<IntVector2>& testIndices) const;
    template <typename F>
    void ForeachBoardItemInDirection(IntVector2 centreIndices, SquareGridNeighborDirection dir,
                                     F&& boardItemAction) const;
    template <typename P>
    void AddMatchingBoardItemsInDirection(IntVector2 centerIndices,
                                          SquareGridNeighborDirection direction, P&& matchPredicate,
                                          std::vector<BoardItem*>& outList) const;
    // Items that are a T, breakable in any colour-compatible way, and pass the
    // optional check (T& -> bool, or nullptr).
    template <typename T, typename C = std::nullptr_t>
    void AddBreakables(std::vector<T*>& outList, IntVector2 centreIndices,
                       SquareGridNeighborDirection dir, DizColor color,
                       C&& additionalCheck = nullptr) const;
    template <typename T, typename G>
    void AddFromBoardItemsInDirection(IntVector2 centerIndices,
                                      SquareGridNeighborDirection direction, G&& matchFrom,
                                      std::vector<T*>& outList) const;
    // Davi whose kind bits and colour bits all lie in the masks (a colourless
    // diz passes any colour mask).
    void AddNeighbourDavi(IntVector2 centreIndices, SquareGridNeighborDirection direction,
                          std::vector<Diz*>& addToList, BoardItemType dizTypes,
                          DizColor dizColors) const;

    // --- Single cells -------------------------------------------------------
    template <typename P>
    requires std::is_convertible_v < std::invoke_result_t<P&, BoardItem&>,
    bool > void AddFromBoardItemAtIndices(IntVector2 testIndices, P&& matchPredicate,
                                          std::vector<BoardItem*>& outList) const;
    template <typename T, typename G>
    void AddFromBoardItemAtIndices(IntVector2 testIndices, G&& getFromBoardItem,
                                   std::vector<T*>& outList) const;
    // The cell's diz (tile) when it is breakable and, unless freshness is
    // ignored, not hit yet this cascade; else null.
    Diz* GetOneDizGridBreakable(IntVector2 targIndices, BoardItemType inBreakableTypes,
                                DizColor inColorTypes, bool isIgnoringFreshness) const;
    Tile* GetOneTileGridBreakable(IntVector2 targIndices, BoardItemType inBreakableTypes,
                                  DizColor inColorTypes, bool isIgnoringFreshness) const;

    // --- Rows, columns, crosses ---------------------------------------------
    template <typename P>
    void AddMatchingBoardItemsInRow(std::vector<BoardItem*>& listToAddTo, IntVector2 centerIndices,
                                    P&& matchPredicate) const;
    template <typename P>
    void AddMatchingBoardItemsInColumn(std::vector<BoardItem*>& listToAddTo,
                                       IntVector2 centerIndices, P&& matchPredicate) const;
    // Row then column, the centre cell's items once.
    template <typename P>
    void AddMatchingBoardItemsInFullCross(std::vector<BoardItem*>& listToAddTo,
                                          IntVector2 centerIndices, P&& matchPredicate) const;

    // --- Rectangles ----------------------------------------------------------
    // Cells start + (i, j), i over columns outer, j over rows inner.
    void AddBreakables(std::vector<BoardItem*>& outList, IntVector2 startIndices,
                       IntVector2 regionSize, BoardItemType inBreakableTypes, DizColor color,
                       const MatchBoardItemDelegate& additionalCheck) const;
    // Flag i * regionSize.y + j: some item of that cell passes (and is in
    // restrictToItems when given).
    std::vector<bool> GetBreakableSwatchStates(
        IntVector2 startIndices, IntVector2 regionSize, BoardItemType inBreakableTypes,
        DizColor color, const MatchBoardItemDelegate& additionalCheck,
        const std::vector<BoardItem*>* restrictToItems) const;

    // --- Connectivity --------------------------------------------------------
    // The four-connected region of davi and tiles of exactly the item's kind,
    // the item first, then depth-first order.
    std::vector<BoardItem*> GetConnectedOfSameType(BoardItem& item) const;
    template <typename T>
    std::vector<T*> GetConnectedOfSameType(T& item) const;
    std::vector<BoardItem*>& RecursiveCheckBoardItemForNeighbors(
        BoardItem& item, std::vector<BoardItem*>& accountedFor,
        std::vector<BoardItem*>& group) const;
    // Davi enclosed on all four straight lines by the loop that closes the
    // connection (the part from the first occurrence of its last diz).
    std::vector<Diz*> GetEnclosedDavi(const std::vector<Diz*>& daviInConnection) const;

    // --- Direction arithmetic -----------------------------------------------
    // Up, down, right, left.
    static const std::array<IntVector2, 4> IntVector2UpDownLeftRight;
    static SquareGridNeighborDirection GetRelativeDirectionOfTwoNeighboringIndices(
        IntVector2 baseIndices, IntVector2 relativeIndices);
    static SquareGridNeighborDirection GetRelativeDirectionOfTwoNeighboringBoardItems(
        const BoardItem& baseItem, const BoardItem& relativeItem);
    // Any distance along a row or column; None off the straight lines.
    static SquareGridNeighborDirection GetRelativeDirectionOfTwoIndices(IntVector2 baseIndices,
                                                                        IntVector2 relativeIndices);
    static engine::Vector2 GetIndicesModifierForDirection(SquareGridNeighborDirection dir);
    // 0..7 clockwise from Up; anything else is Center.
    static SquareGridNeighborDirection GetDirectionFromClockwiseIndex(int i);
    // The last on-board cell stepping on from toPos away from fromPos.
    IntVector2 GetFurthestIndicesInDirection(IntVector2 fromPos, IntVector2 toPos) const;
    static SquareGridNeighborDirection RotateNeighbourDirection(
        SquareGridNeighborDirection startDirection, int numClockwiseRotations);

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

protected:
    // The space of a cell on the board, or null.
    BoardSpace* SpaceAt(IntVector2 indices) const;
    IntVector2 Size() const;
    bool OnBoard(IntVector2 indices) const;
    // nullptr and an empty std::function mean "no check".
    template <typename C, typename I>
    static bool PassesCheck(C& check, I& item);
    // The cell's items in cell order: space, diz, tile.
    template <typename F>
    static void ForeachItemOfSpace(BoardSpace& space, F&& action);

private:
    engine::Ref<GameBoard> _gameBoard;
};

// The board's picker; it adds the shaped-area query of the area attacks.
class GameBoardItemPickerShape : public GameBoardItemPicker {
public:
    using GameBoardItemPicker::GameBoardItemPicker;

    // The items of the board cells under the selection's mask, its origin on
    // startIdx, then the whole list sorted by distance from startIdx (equal
    // distances keep their order). An unknown id leaves the list untouched.
    template <typename P>
    void AddMatchingBoardItemsUsingShapeSelection(IntVector2 startIdx, P&& matchPredicate,
                                                  std::vector<BoardItem*>& outList,
                                                  ShapeSelectionID shapeSelectionID) const;

private:
    static const BoardItemShapeSelection* FindSelection(ShapeSelectionID id);
    static void SortByDistance(std::vector<BoardItem*>& outList, IntVector2 startIdx);
};

#include "board/model/GameBoardItemPicker.inl"
