#pragma once

#include <vector>

#include "board/level/BoardCell.h"
#include "board/level/ContentReader.h"

// The grid form of a level's board, for people writing levels by hand: up to three layers
// ("spaces", "davi", "tiles"), each `height` strings of `width` characters with the top row
// first, and a legend per layer mapping one character to a descriptor (or null for none).
// Expanded here into the cells of the stored form; a missing layer leaves that part of every
// cell empty.
class LevelGridLayout {
public:
    LevelGridLayout() = delete;

    // The cells column by column, row 0 at the bottom (index y + x * height).
    static std::vector<BoardCell> Expand(const ContentReader& layout, const ContentReader& legend,
                                         int width, int height);
};
