#pragma once

#include "board/level/BoardSpaceDescriptor.h"
#include "board/level/DizDescriptor.h"
#include "board/level/TileDescriptor.h"
#include "board/model/BoardItemType.h"

// One cell of level content: its diz, tile and space. A diz or tile of kind None means the
// cell has none. Copied by value.
struct BoardCell {
    DizDescriptor diz;
    TileDescriptor tile;
    BoardSpaceDescriptor space;
    // The space kind of older content; read only when a loaded cell has no space.
    BoardItemType boardSpace = BoardItemType::None;

    // A random-coloured classic diz, no tile, an empty board space.
    static BoardCell DefaultCell();

    // Runs once the cell has been read from content: a cell without a space (or with a
    // space of kind None) takes its space kind from the legacy field. The content itself is
    // never rewritten.
    void OnAfterLoad();

    friend bool operator==(const BoardCell& a, const BoardCell& b) {
        return a.diz == b.diz && a.tile == b.tile && a.space == b.space &&
               a.boardSpace == b.boardSpace;
    }
};
