/*
 * Answers questions about the grid of one board: which items match around a cell or in a
 * rectangle, which davi and tiles connect, what a loop encloses, and how two cells lie to each
 * other. The cell queries resolve a cell through SpaceAt, filter its items by kind, colour and
 * optional check, and append the hits to the caller's list or return them. The direction helpers
 * are pure arithmetic on indices and need no board. The picker's one piece of state is its
 * reference to the board, so queries share no results and need no order between them.
 */
#include "board/model/GameBoardItemPicker.h"

#include <algorithm>
#include <cstdint>

#include "board/model/GameBoard.h"
#include "board/model/SquareGridNeighborDirectionUtil.h"
#include "board/rules/BoardItemShapeSelectionConfig.h"
#include "board/rules/BoardItemUtil.h"

GameBoardItemPicker::GameBoardItemPicker(GameBoard* inGridGameBoard)
    : _gameBoard(inGridGameBoard) {}

GameBoard* GameBoardItemPicker::Board() const {
    return _gameBoard.Get();
}

bool GameBoardItemPicker::MatchBreakable(const BoardItem& item, BoardItemType breakableType,
                                         DizColor color) {
    if (!AreTypesCompatible(item.GetBoardItemType(), breakableType))
        return false;
    return color == DizColor::ALL_COLORS || AreDizColorsCompatible(color, item.GetDizColor());
}

// Null stands for both a lost board and a cell without a space. The neighbourhood and connectivity
// queries rely on it: they step past the rim freely and skip a null space instead of checking
// bounds first.
BoardSpace* GameBoardItemPicker::SpaceAt(IntVector2 indices) const {
    const GameBoard* board = _gameBoard.Get();
    return board ? board->FindBoardSpace(indices) : nullptr;
}

// Without a board or a grid the size is zero, which makes OnBoard false for any cell and so ends
// the walks that OnBoard bounds at once.
IntVector2 GameBoardItemPicker::Size() const {
    const GameBoard* board = _gameBoard.Get();
    return board && board->GetBoardSpaceAsTwoDimensionalArray() ? board->BoardSize()
                                                                : IntVector2::zero;
}

void GameBoardItemPicker::AddBreakables(std::vector<BoardItem*>& outList, IntVector2 centreIndices,
                                        SquareGridNeighborDirection dir,
                                        BoardItemType inBreakableTypes, DizColor color,
                                        const MatchBoardItemDelegate& additionalCheck) const {
    ForeachIndicesInDirection(centreIndices, dir, [&](IntVector2 cell) {
        BoardSpace* space = SpaceAt(cell);
        if (!space)
            return;
        ForeachItemOfSpace(*space, [&](BoardItem& item) {
            // The kind and colour test runs first, so the additional check sees only items that
            // passed it. An empty std::function must be tested before the call, as calling one
            // throws. One cell can add several items, and nothing is compared with what the list
            // already holds.
            if (MatchBreakable(item, inBreakableTypes, color) &&
                (!additionalCheck || additionalCheck(item)))
                outList.push_back(&item);
        });
    });
}

bool GameBoardItemPicker::OnBoard(IntVector2 indices) const {
    const IntVector2 size = Size();
    // Both ranges are half open: on a 9 by 9 board (8, 8) is on the board and (9, 0) is not.
    return indices.x >= 0 && indices.x < size.x && indices.y >= 0 && indices.y < size.y;
}

void GameBoardItemPicker::PopulateBoardIndicesViaGridDirection(
    IntVector2 centerIndices, SquareGridNeighborDirection dir,
    std::vector<IntVector2>& testIndices) const {
    // Cells are appended as the walk yields them, with no check here that a space exists there; a
    // caller that needs one must look it up.
    ForeachIndicesInDirection(centerIndices, dir,
                              [&](IntVector2 cell) { testIndices.push_back(cell); });
}

void GameBoardItemPicker::AddNeighbourDavi(IntVector2 centreIndices,
                                           SquareGridNeighborDirection direction,
                                           std::vector<Diz*>& addToList, BoardItemType dizTypes,
                                           DizColor dizColors) const {
    ForeachIndicesInDirection(centreIndices, direction, [&](IntVector2 cell) {
        BoardSpace* space = SpaceAt(cell);
        Diz* diz = space ? space->HeldDiz() : nullptr;
        if (!diz)
            return;
        const BoardItemType type = diz->GetBoardItemType();
        const DizColor color = diz->GetDizColor();
        // The masks must cover all bits of the diz, unlike a test for any shared bit: kind bits
        // 0110 against mask 0010 leave 0010, which differs from 0110, so the diz is rejected. A
        // value with no bits set passes any mask.
        if ((dizTypes & type) == type && (dizColors & color) == color)
            addToList.push_back(diz);
    });
}

Diz* GameBoardItemPicker::GetOneDizGridBreakable(IntVector2 targIndices,
                                                 BoardItemType inBreakableTypes,
                                                 DizColor inColorTypes,
                                                 bool isIgnoringFreshness) const {
    BoardSpace* space = SpaceAt(targIndices);
    Diz* diz = space ? space->HeldDiz() : nullptr;
    if (!diz || !MatchBreakable(*diz, inBreakableTypes, inColorTypes))
        return nullptr;
    // The conditional binds looser than the or, so this reads as (ignoring freshness, or not yet
    // hit) ? diz : null.
    return isIgnoringFreshness || !diz->AlreadyHitThisCascade() ? diz : nullptr;
}

Tile* GameBoardItemPicker::GetOneTileGridBreakable(IntVector2 targIndices,
                                                   BoardItemType inBreakableTypes,
                                                   DizColor inColorTypes,
                                                   bool isIgnoringFreshness) const {
    BoardSpace* space = SpaceAt(targIndices);
    Tile* tile = space ? space->HeldTile() : nullptr;
    if (!tile || !MatchBreakable(*tile, inBreakableTypes, inColorTypes))
        return nullptr;
    // Freshness is the tile's own: a hit on the diz in the same cell is not looked at here.
    return isIgnoringFreshness || !tile->AlreadyHitThisCascade() ? tile : nullptr;
}

void GameBoardItemPicker::AddBreakables(std::vector<BoardItem*>& outList, IntVector2 startIndices,
                                        IntVector2 regionSize, BoardItemType inBreakableTypes,
                                        DizColor color,
                                        const MatchBoardItemDelegate& additionalCheck) const {
    // Start (2, 3) with size (2, 2) visits (2, 3), (2, 4), (3, 3), (3, 4). A zero or negative size
    // on either axis adds nothing.
    for (int i = 0; i < regionSize.x; ++i) {
        for (int j = 0; j < regionSize.y; ++j) {
            AddFromBoardItemAtIndices(
                IntVector2{startIndices.x + i, startIndices.y + j},
                [&](const BoardItem& item) {
                    return MatchBreakable(item, inBreakableTypes, color) &&
                           (!additionalCheck || additionalCheck(item));
                },
                outList);
        }
    }
}

std::vector<bool> GameBoardItemPicker::GetBreakableSwatchStates(
    IntVector2 startIndices, IntVector2 regionSize, BoardItemType inBreakableTypes, DizColor color,
    const MatchBoardItemDelegate& additionalCheck,
    const std::vector<BoardItem*>* restrictToItems) const {
    // Must come before the allocation: a negative size cast to size_t would become a huge count.
    if (regionSize.x <= 0 || regionSize.y <= 0)
        return {};
    std::vector<bool> states(static_cast<std::size_t>(regionSize.x) * regionSize.y, false);
    for (int i = 0; i < regionSize.x; ++i) {
        for (int j = 0; j < regionSize.y; ++j) {
            BoardSpace* space = SpaceAt(IntVector2{startIndices.x + i, startIndices.y + j});
            if (!space)
                continue;
            bool any = false;
            ForeachItemOfSpace(*space, [&](BoardItem& item) {
                // Once one item has passed, the rest of the cell is no longer tested, so the
                // additional check may not run for them. A null restrictToItems means no
                // restriction, whereas an empty list lets no item pass.
                any = any || (MatchBreakable(item, inBreakableTypes, color) &&
                              (!additionalCheck || additionalCheck(item)) &&
                              (!restrictToItems ||
                               std::find(restrictToItems->begin(), restrictToItems->end(), &item) !=
                                   restrictToItems->end()));
            });
            // Columns are stored one after another: in a region of 3 by 4, cell offset (2, 1)
            // lands at 2 * 4 + 1 = 9. Cells without a space were skipped above and keep false, so
            // the indexing holds for a region that overhangs the board.
            states[static_cast<std::size_t>(i) * regionSize.y + j] = any;
        }
    }
    return states;
}

std::vector<BoardItem*> GameBoardItemPicker::GetConnectedOfSameType(BoardItem& item) const {
    std::vector<BoardItem*> accountedFor;
    std::vector<BoardItem*> group;
    // The call returns a reference to the local group; returning by value copies the list before
    // that local is destroyed.
    return RecursiveCheckBoardItemForNeighbors(item, accountedFor, group);
}

// Depth-first flood fill. accountedFor holds the items already expanded and group the result; they
// are separate so that a caller may pass a group with items in it, which are still expanded but
// not added twice. Both are searched linearly, and the recursion can go as deep as the region is
// large.
std::vector<BoardItem*>& GameBoardItemPicker::RecursiveCheckBoardItemForNeighbors(
    BoardItem& item, std::vector<BoardItem*>& accountedFor, std::vector<BoardItem*>& group) const {
    const auto holds = [](const std::vector<BoardItem*>& list, const BoardItem* member) {
        return std::find(list.begin(), list.end(), member) != list.end();
    };
    if (holds(accountedFor, &item))
        return group;
    // Marked before the neighbours are visited: two adjacent items of one kind would otherwise
    // call each other without end.
    accountedFor.push_back(&item);
    if (!holds(group, &item))
        group.push_back(&item);
    const BoardItemType type = item.GetBoardItemType();
    for (const IntVector2 step : IntVector2UpDownLeftRight) {
        BoardSpace* space = SpaceAt(item.CurrentIndices() + step);
        if (!space)
            continue;
        // A neighbour cell contributes at most one item: its tile is considered only when its diz
        // is missing or of another kind. Kinds are compared for equality, not as masks, and a
        // neighbouring space never joins the group.
        if (Diz* diz = space->HeldDiz(); diz && diz->GetBoardItemType() == type)
            RecursiveCheckBoardItemForNeighbors(*diz, accountedFor, group);
        else if (Tile* tile = space->HeldTile(); tile && tile->GetBoardItemType() == type)
            RecursiveCheckBoardItemForNeighbors(*tile, accountedFor, group);
    }
    return group;
}

std::vector<Diz*> GameBoardItemPicker::GetEnclosedDavi(
    const std::vector<Diz*>& daviInConnection) const {
    std::vector<Diz*> enclosed;
    // A loop around a single cell takes eight cells, and closing it repeats one diz, so fewer than
    // nine entries cannot enclose anything. The check also keeps back() off an empty list.
    if (daviInConnection.size() <= 8)
        return enclosed;
    // The last diz closes the loop where it first occurred, so the lead-in is cut: A B C D ... C
    // keeps the part from the first C. If the last diz occurs once, the loop is that one diz,
    // which cannot lie on all four sides of a cell, and the result is empty.
    const auto first =
        std::find(daviInConnection.begin(), daviInConnection.end(), daviInConnection.back());
    const std::vector<Diz*> loop(first, daviInConnection.end());
    const auto inLoop = [&](IntVector2 cell) {
        BoardSpace* space = SpaceAt(cell);
        Diz* diz = space ? space->HeldDiz() : nullptr;
        return diz && std::find(loop.begin(), loop.end(), diz) != loop.end();
    };
    // Walks from the cell until a loop diz (true) or the board edge (false).
    const auto metLoop = [&](IntVector2 from, IntVector2 step) {
        // Starts one step away from the cell and passes over empty cells and davi outside the
        // loop, so gaps do not stop the walk.
        for (IntVector2 cell = from + step; OnBoard(cell); cell = cell + step) {
            if (inLoop(cell))
                return true;
        }
        return false;
    };
    ForeachDiz([&](Diz& diz) {
        // Tests the whole connection, not just the loop, so lead-in davi are never reported as
        // enclosed.
        if (std::find(daviInConnection.begin(), daviInConnection.end(), &diz) !=
            daviInConnection.end())
            return;
        const IntVector2 at = diz.CurrentIndices();
        // With a ring of eight around (4, 4), the diz there meets (3, 4), (5, 4), (4, 5) and (4,
        // 3). One at (4, 6) finds no loop diz going up and is left out. Only these straight lines
        // are tested; no area is filled.
        if (metLoop(at, {-1, 0}) && metLoop(at, {1, 0}) && metLoop(at, {0, 1}) &&
            metLoop(at, {0, -1}))
            enclosed.push_back(&diz);
    });
    return enclosed;
}

// Up is +y. The order of the steps decides the depth-first order of the connected items.
const std::array<IntVector2, 4> GameBoardItemPicker::IntVector2UpDownLeftRight{
    IntVector2{0, 1}, IntVector2{0, -1}, IntVector2{1, 0}, IntVector2{-1, 0}};

SquareGridNeighborDirection GameBoardItemPicker::GetRelativeDirectionOfTwoNeighboringIndices(
    IntVector2 baseIndices, IntVector2 relativeIndices) {
    if (baseIndices == relativeIndices)
        return SquareGridNeighborDirection::Center;
    // Differences in 64 bits: far-apart cells must not wrap into a neighbour.
    const std::int64_t dx = static_cast<std::int64_t>(relativeIndices.x) - baseIndices.x;
    const std::int64_t dy = static_cast<std::int64_t>(relativeIndices.y) - baseIndices.y;
    // From (2, 2), cell (3, 1) differs by (1, -1), the Lower_Right offset, while (4, 2) differs by
    // 2 and gives None. The bound also makes the narrowing back to int below lossless.
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return SquareGridNeighborDirection::None;
    return ToSquareGridNeighborDirection({static_cast<int>(dx), static_cast<int>(dy)});
}

SquareGridNeighborDirection GameBoardItemPicker::GetRelativeDirectionOfTwoNeighboringBoardItems(
    const BoardItem& baseItem, const BoardItem& relativeItem) {
    return GetRelativeDirectionOfTwoNeighboringIndices(baseItem.CurrentIndices(),
                                                       relativeItem.CurrentIndices());
}

SquareGridNeighborDirection GameBoardItemPicker::GetRelativeDirectionOfTwoIndices(
    IntVector2 baseIndices, IntVector2 relativeIndices) {
    using D = SquareGridNeighborDirection;
    // Equal cells must be caught first, since they also share a row and would come out as Left.
    if (baseIndices == relativeIndices)
        return D::Center;
    if (baseIndices.y == relativeIndices.y)
        return relativeIndices.x > baseIndices.x ? D::Right : D::Left;
    if (baseIndices.x == relativeIndices.x)
        return relativeIndices.y > baseIndices.y ? D::Up : D::Down;
    return D::None;
}

engine::Vector2 GameBoardItemPicker::GetIndicesModifierForDirection(
    SquareGridNeighborDirection dir) {
    // Only a single direction has a step; Center and sets have none.
    if (!IsSingleFlag(dir) || dir == SquareGridNeighborDirection::Center)
        return {0.0f, 0.0f};
    // Steps are grid offsets, not unit vectors: Lower_Left gives (-1, -1).
    for (const auto& [flag, offset] : DIRECTION_ORDER) {
        if (flag == dir)
            return {static_cast<float>(offset.x), static_cast<float>(offset.y)};
    }
    return {0.0f, 0.0f};
}

SquareGridNeighborDirection GameBoardItemPicker::GetDirectionFromClockwiseIndex(int i) {
    using D = SquareGridNeighborDirection;
    static constexpr std::array<D, 8> CLOCKWISE{D::Up,   D::Upper_Right, D::Right, D::Lower_Right,
                                                D::Down, D::Lower_Left,  D::Left,  D::Upper_Left};
    // The index does not wrap: 8 is Center rather than Up, so a caller that rotates must reduce it
    // to 0..7 first.
    return i >= 0 && i < 8 ? CLOCKWISE[static_cast<std::size_t>(i)] : D::Center;
}

IntVector2 GameBoardItemPicker::GetFurthestIndicesInDirection(IntVector2 fromPos,
                                                              IntVector2 toPos) const {
    // Equal cells give a step of (0, 0), with which the loop below would never advance or end on
    // an on-board cell.
    if (fromPos == toPos)
        return toPos;
    const auto sign = [](int from, int to) { return to > from ? 1 : (to < from ? -1 : 0); };
    // Each axis is cut to -1, 0 or 1, so the walk is straight or diagonal even when the two cells
    // are not in line: (1, 1) to (4, 2) steps by (1, 1).
    const IntVector2 step{sign(fromPos.x, toPos.x), sign(fromPos.y, toPos.y)};
    // On a 9 by 9 board (2, 4) to (3, 4) ends at (8, 4). toPos itself is not checked, so it comes
    // back unchanged when the next cell is off the board.
    IntVector2 last = toPos;
    // Bounded by the board, so the walk ends even from a cell far outside it.
    while (OnBoard(last + step))
        last = last + step;
    return last;
}

SquareGridNeighborDirection GameBoardItemPicker::RotateNeighbourDirection(
    SquareGridNeighborDirection startDirection, int numClockwiseRotations) {
    return SquareGridNeighborDirectionUtil::RotateNeighbourDirection(startDirection,
                                                                     numClockwiseRotations);
}

const BoardItemShapeSelection* GameBoardItemPickerShape::FindSelection(ShapeSelectionID id) {
    return BoardItemShapeSelectionConfig::GetShapeSelectionByShapeId(id);
}

// Distance is the sum of both axis differences: from (2, 2), an item at (4, 3) is 3 away. Entries
// the caller had in the list beforehand are reordered too.
void GameBoardItemPickerShape::SortByDistance(std::vector<BoardItem*>& outList,
                                              IntVector2 startIdx) {
    // Stable like std::stable_sort, without the buffer that one allocates.
    BoardItemUtil::SortBoardItemListByManhattanDistance(outList, startIdx);
}
