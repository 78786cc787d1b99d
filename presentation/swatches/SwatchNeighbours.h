#pragma once

#include <functional>

#include <vector>
#include "board/model/SquareGridNeighborDirection.h"

// A rectangle of filled and empty positions, indexed [x][y] with y counting upward.
using SwatchArea = std::vector<std::vector<bool>>;

// The neighbour masks that swatch cells are drawn from.
class SwatchNeighbours {
public:
    SwatchNeighbours() = delete;

    // The mask of (x, y) from `isFilled`, asked for the cell and each of its eight
    // neighbours by their positions.
    static SquareGridNeighborDirection FromPredicate(int x, int y,
                                                     const std::function<bool(int, int)>& isFilled);
    // The mask of (x, y) in an area; positions outside it are empty, so the area's
    // border cells are drawn as edges.
    static SquareGridNeighborDirection FromArea(int x, int y, const SwatchArea& filledArea);
};
