/*
 * Builds the default board, replaces a board as a whole and finds cells in it, keeping the cell
 * count equal to width * height so that GetCell needs to test only the coordinates.
 */
#include "board/level/LevelData.h"

#include <string>

#include "board/level/SpawnOptionsConfig.h"
#include "engine/core/Exceptions.h"

LevelData::LevelData() {
    _boardCells.reserve(4);
    for (int i = 0; i < 4; ++i)
        _boardCells.push_back(BoardCell::DefaultCell());
}

void LevelData::SetBoard(int width, int height, std::vector<BoardCell> cells) {
    // Tested before the casts below, which would turn a negative size into a huge count.
    if (width < 0 || height < 0)
        throw engine::ArgumentOutOfRangeException("width", "A board cannot have a negative size");
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (cells.size() != expected)
        throw engine::ArgumentException(
            "A " + std::to_string(width) + " x " + std::to_string(height) + " board needs " +
                std::to_string(expected) + " cells, not " + std::to_string(cells.size()),
            "cells");
    // Nothing is assigned until both tests have passed, so a refused board leaves the old one
    // whole.
    _width = width;
    _height = height;
    _boardCells = std::move(cells);
}

const BoardCell& LevelData::GetCell(int col, int row) const {
    if (col < 0 || col >= _width || row < 0 || row >= _height)
        throw engine::ArgumentException("BoardCell coord out of range");
    // Column 3, row 2 of a board 9 high is element 2 + 3 * 9 = 29.
    return _boardCells[static_cast<std::size_t>(row + col * _height)];
}

const std::vector<DizDescriptor>& LevelData::DaviToSpawn() const {
    return SpawnOptionsConfig::GetDizDescriptorsToSpawn(_colorSpawnOption);
}
