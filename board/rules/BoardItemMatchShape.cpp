/*
 * Turns one authored cell pattern into the orientation grids that match tests read. Both
 * constructors store the pattern first and then run ComputeOrientations, and FromRows parses text
 * rows into a pattern and goes through the second constructor. The grids are filled only during
 * construction, so code that changed the pattern or the rotation flags afterwards would have to
 * compute them again.
 */
#include "board/rules/BoardItemMatchShape.h"

#include <utility>

#include "engine/core/Exceptions.h"

BoardItemMatchShape::BoardItemMatchShape() : _boolShapeArray(2, 2, false) {
    ComputeOrientations();
}

BoardItemMatchShape::BoardItemMatchShape(MatchShapeID id, MatchShapeRotations rotations,
                                         BoardItemType powerUp, Array2D<bool> boolShapeArray)
    : _shapeID(id),
      _shapeRotations(rotations),
      _powerUpType(powerUp),
      _boolShapeArray(std::move(boolShapeArray)) {
    ComputeOrientations();
}

BoardItemMatchShape BoardItemMatchShape::FromRows(MatchShapeID id, MatchShapeRotations rotations,
                                                  BoardItemType powerUp,
                                                  const std::vector<std::string>& rowsTopFirst) {
    // With no rows the width is taken as 0, because front() on an empty vector is undefined.
    const int height = static_cast<int>(rowsTopFirst.size());
    const int width = height == 0 ? 0 : static_cast<int>(rowsTopFirst.front().size());
    Array2D<bool> cells(width, height);
    for (int row = 0; row < height; ++row) {
        const std::string& text = rowsTopFirst[static_cast<std::size_t>(row)];
        // Checked before any cell is read, so the column index below stays inside the row.
        if (static_cast<int>(text.size()) != width)
            throw engine::ArgumentException("Every row of a shape must be as long as the first.",
                                            "rowsTopFirst");
        for (int col = 0; col < width; ++col) {
            const char c = text[static_cast<std::size_t>(col)];
            if (c != 'X' && c != '.')
                throw engine::ArgumentException("A shape cell is 'X' or '.'.", "rowsTopFirst");
            cells.At(col, row) = c == 'X';
        }
    }
    return BoardItemMatchShape(id, rotations, powerUp, std::move(cells));
}

void BoardItemMatchShape::ComputeOrientations() {
    const int w = _boolShapeArray.Length0();
    const int h = _boolShapeArray.Length1();
    _normal = Array2D<bool>(w, h);
    _clockwise = Array2D<bool>(h, w);
    _counterclockwise = Array2D<bool>(h, w);
    _oneEighty = Array2D<bool>(w, h);
    _totalDaviInShape = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // Reads the authored rows from the bottom up. In a 3 x 2 shape the authored top-left
            // cell (0, 0) is met at x = 0, y = 1, so it lands at (0, 1) in the normal grid and at
            // (2, 0) in the one turned by 180 degrees.
            const bool cell = _boolShapeArray.At(x, h - 1 - y);
            _totalDaviInShape += cell ? 1 : 0;
            _normal.At(x, y) = cell;
            _clockwise.At(h - 1 - y, x) = cell;
            _counterclockwise.At(y, w - 1 - x) = cell;
            _oneEighty.At(w - 1 - x, h - 1 - y) = cell;
        }
    }
    _allowedGrids.clear();
    const std::pair<MatchShapeRotations, const Array2D<bool>*> order[] = {
        {MatchShapeRotations::Normal, &_normal},
        {MatchShapeRotations::Clockwise, &_clockwise},
        {MatchShapeRotations::Counterclockwise, &_counterclockwise},
        {MatchShapeRotations::OneEighty, &_oneEighty},
    };
    // Equal grids are not merged: a full 2 x 2 square with all four flags gives four identical
    // entries. With no flag set the list stays empty.
    for (const auto& [rotation, grid] : order) {
        if (SharesAnyFlag(_shapeRotations, rotation))
            _allowedGrids.push_back(*grid);
    }
}
