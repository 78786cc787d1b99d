#pragma once

// Template bodies of GameBoardItemPicker; they need the full item classes.
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/Tile.h"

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
