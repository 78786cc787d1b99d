#pragma once

// Template bodies of GameBoardItemPicker; they need the full item classes.
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/Tile.h"

#include <cstdint>

template <typename F>
void GameBoardItemPicker::ForeachItemOfSpace(BoardSpace& space, F&& action) {
    action(static_cast<BoardItem&>(space));
    if (Diz* diz = space.HeldDiz())
        action(static_cast<BoardItem&>(*diz));
    if (Tile* tile = space.HeldTile())
        action(static_cast<BoardItem&>(*tile));
}

template <typename F>
void GameBoardItemPicker::ForeachBoardSpace(F&& spaceAction) const {
    const IntVector2 size = Size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (BoardSpace* space = SpaceAt({x, y}))
                spaceAction(*space);
        }
    }
}

template <typename F>
void GameBoardItemPicker::ForeachBoardItem(F&& methodPerItem) const {
    ForeachBoardSpace([&](BoardSpace& space) { ForeachItemOfSpace(space, methodPerItem); });
}

template <typename F>
void GameBoardItemPicker::ForeachDiz(F&& dizAction) const {
    ForeachBoardSpace([&](BoardSpace& space) {
        if (Diz* diz = space.HeldDiz())
            dizAction(*diz);
    });
}

template <typename F>
void GameBoardItemPicker::ForeachTile(F&& tileAction) const {
    ForeachBoardSpace([&](BoardSpace& space) {
        if (Tile* tile = space.HeldTile())
            tileAction(*tile);
    });
}

template <typename F>
void GameBoardItemPicker::ForeachIndicesInDirection(IntVector2 centerIndices,
                                                    SquareGridNeighborDirection dir,
                                                    F&& idxAction) const {
    const IntVector2 size = Size();
    for (const auto& [flag, offset] : DIRECTION_ORDER) {
        if (!SharesAnyFlag(dir, flag))
            continue;
        const IntVector2 cell = centerIndices + offset;
        if (cell.x >= 0 && cell.x < size.x && cell.y >= 0 && cell.y < size.y)
            idxAction(cell);
    }
}

template <typename C, typename I>
bool GameBoardItemPicker::PassesCheck(C& check, I& item) {
    if constexpr (std::is_null_pointer_v<std::remove_cvref_t<C>>) {
        return true;
    } else {
        if constexpr (std::is_constructible_v<bool, C&>) {
            if (!static_cast<bool>(check))
                return true;
        }
        return check(item);
    }
}

template <typename T, typename F>
void GameBoardItemPicker::ForeachDiz(F&& dizAction) const {
    ForeachDiz([&](Diz& diz) {
        if (T* typed = dynamic_cast<T*>(&diz))
            dizAction(*typed);
    });
}

template <typename T>
std::vector<T*> GameBoardItemPicker::GetBoardItemsOfType() const {
    std::vector<T*> result;
    ForeachBoardSpace([&](BoardSpace& space) {
        T* found = dynamic_cast<T*>(static_cast<BoardItem*>(&space));
        if (!found && space.HeldDiz())
            found = dynamic_cast<T*>(static_cast<BoardItem*>(space.HeldDiz()));
        if (!found && space.HeldTile())
            found = dynamic_cast<T*>(static_cast<BoardItem*>(space.HeldTile()));
        if (found)
            result.push_back(found);
    });
    return result;
}

template <typename P>
void GameBoardItemPicker::AddAllMatchingBoardItems(P&& matchPredicate,
                                                   std::vector<BoardItem*>& outMatchedItems) const {
    ForeachBoardItem([&](BoardItem& item) {
        if (matchPredicate(item))
            outMatchedItems.push_back(&item);
    });
}

template <typename P>
void GameBoardItemPicker::AddAllMatchingAndMismatchingBoardItems(
    P&& matchPredicate, std::unordered_set<BoardItem*>& outMatchedItems,
    std::unordered_set<BoardItem*>& outMismatchedItems) const {
    ForeachBoardItem([&](BoardItem& item) {
        (matchPredicate(item) ? outMatchedItems : outMismatchedItems).insert(&item);
    });
}

template <typename P>
void GameBoardItemPicker::AddAllDaviUnderTiles(P&& /*matchPredicate*/,
                                               std::vector<BoardItem*>& outMatchedItems) const {
    ForeachBoardSpace([&](BoardSpace& space) {
        if (space.HeldDiz() && space.HeldTile())
            outMatchedItems.push_back(space.HeldDiz());
    });
}

template <typename T, typename G>
void GameBoardItemPicker::AddFromBoardItems(G&& getFromBoardItemDelegate,
                                            std::vector<T*>& outList) const {
    ForeachBoardItem([&](BoardItem& item) {
        if (T* value = getFromBoardItemDelegate(item))
            outList.push_back(value);
    });
}

template <typename F>
void GameBoardItemPicker::ForeachBoardItemInDirection(IntVector2 centreIndices,
                                                      SquareGridNeighborDirection dir,
                                                      F&& boardItemAction) const {
    ForeachIndicesInDirection(centreIndices, dir, [&](IntVector2 cell) {
        if (BoardSpace* space = SpaceAt(cell))
            ForeachItemOfSpace(*space, boardItemAction);
    });
}

template <typename P>
void GameBoardItemPicker::AddMatchingBoardItemsInDirection(IntVector2 centerIndices,
                                                           SquareGridNeighborDirection direction,
                                                           P&& matchPredicate,
                                                           std::vector<BoardItem*>& outList) const {
    ForeachBoardItemInDirection(centerIndices, direction, [&](BoardItem& item) {
        if (matchPredicate(item))
            outList.push_back(&item);
    });
}

template <typename T, typename C>
void GameBoardItemPicker::AddBreakables(std::vector<T*>& outList, IntVector2 centreIndices,
                                        SquareGridNeighborDirection dir, DizColor color,
                                        C&& additionalCheck) const {
    ForeachBoardItemInDirection(centreIndices, dir, [&](BoardItem& item) {
        T* typed = dynamic_cast<T*>(&item);
        if (typed && MatchBreakable(item, BoardItemType::ALL_BREAKABLES, color) &&
            PassesCheck(additionalCheck, *typed))
            outList.push_back(typed);
    });
}

template <typename T, typename G>
void GameBoardItemPicker::AddFromBoardItemsInDirection(IntVector2 centerIndices,
                                                       SquareGridNeighborDirection direction,
                                                       G&& matchFrom,
                                                       std::vector<T*>& outList) const {
    ForeachBoardItemInDirection(centerIndices, direction, [&](BoardItem& item) {
        if (T* value = matchFrom(item))
            outList.push_back(value);
    });
}

template <typename P>
requires std::is_convertible_v < std::invoke_result_t<P&, BoardItem&>,
bool > void GameBoardItemPicker::AddFromBoardItemAtIndices(IntVector2 testIndices,
                                                           P&& matchPredicate,
                                                           std::vector<BoardItem*>& outList) const {
    if (BoardSpace* space = SpaceAt(testIndices)) {
        ForeachItemOfSpace(*space, [&](BoardItem& item) {
            if (matchPredicate(item))
                outList.push_back(&item);
        });
    }
}

template <typename T, typename G>
void GameBoardItemPicker::AddFromBoardItemAtIndices(IntVector2 testIndices, G&& getFromBoardItem,
                                                    std::vector<T*>& outList) const {
    if (BoardSpace* space = SpaceAt(testIndices)) {
        ForeachItemOfSpace(*space, [&](BoardItem& item) {
            if (T* value = getFromBoardItem(item))
                outList.push_back(value);
        });
    }
}

template <typename P>
void GameBoardItemPicker::AddMatchingBoardItemsInRow(std::vector<BoardItem*>& listToAddTo,
                                                     IntVector2 centerIndices,
                                                     P&& matchPredicate) const {
    const IntVector2 size = Size();
    for (int x = 0; x < size.x; ++x)
        AddFromBoardItemAtIndices(IntVector2{x, centerIndices.y}, matchPredicate, listToAddTo);
}

template <typename P>
void GameBoardItemPicker::AddMatchingBoardItemsInColumn(std::vector<BoardItem*>& listToAddTo,
                                                        IntVector2 centerIndices,
                                                        P&& matchPredicate) const {
    const IntVector2 size = Size();
    for (int y = 0; y < size.y; ++y)
        AddFromBoardItemAtIndices(IntVector2{centerIndices.x, y}, matchPredicate, listToAddTo);
}

template <typename P>
void GameBoardItemPicker::AddMatchingBoardItemsInFullCross(std::vector<BoardItem*>& listToAddTo,
                                                           IntVector2 centerIndices,
                                                           P&& matchPredicate) const {
    // The row and the column meet only in the centre cell, so skipping the
    // centre in the column walk is the same as dropping duplicates.
    AddMatchingBoardItemsInRow(listToAddTo, centerIndices, matchPredicate);
    const IntVector2 size = Size();
    for (int y = 0; y < size.y; ++y) {
        if (y != centerIndices.y || !OnBoard(centerIndices))
            AddFromBoardItemAtIndices(IntVector2{centerIndices.x, y}, matchPredicate, listToAddTo);
    }
}

template <typename T>
std::vector<T*> GameBoardItemPicker::GetConnectedOfSameType(T& item) const {
    std::vector<T*> result;
    for (BoardItem* member : GetConnectedOfSameType(static_cast<BoardItem&>(item))) {
        if (T* typed = dynamic_cast<T*>(member))
            result.push_back(typed);
    }
    return result;
}

template <typename P>
void GameBoardItemPickerShape::AddMatchingBoardItemsUsingShapeSelection(
    IntVector2 startIdx, P&& matchPredicate, std::vector<BoardItem*>& outList,
    ShapeSelectionID shapeSelectionID) const {
    const BoardItemShapeSelection* selection = FindSelection(shapeSelectionID);
    if (!selection)
        return;
    const Array2D<bool>& mask = selection->GetMask();
    const IntVector2 origin = selection->GetOrigin();
    const IntVector2 size = Size();
    // Walked in place (mask x outer, y inner) rather than through a filtered copy.
    for (int i = 0; i < mask.Length0(); ++i) {
        for (int j = 0; j < mask.Length1(); ++j) {
            if (!mask.At(i, j))
                continue;
            // In 64 bits: a far start must miss the board, not wrap onto it.
            const std::int64_t x = static_cast<std::int64_t>(startIdx.x) - origin.x + i;
            const std::int64_t y = static_cast<std::int64_t>(startIdx.y) - origin.y + j;
            if (x < 0 || y < 0 || x >= size.x || y >= size.y)
                continue;
            AddFromBoardItemAtIndices(IntVector2{static_cast<int>(x), static_cast<int>(y)},
                                      matchPredicate, outList);
        }
    }
    SortByDistance(outList, startIdx);
}
