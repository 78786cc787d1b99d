#pragma once

#include <array>

#include "board/model/SquareGridNeighborDirection.h"

// Quarter turns of neighbour sets, for the board background's swatch cells,
// whose neighbour sets are authored for one orientation and turned per cell.
class SquareGridNeighborDirectionUtil {
public:
    SquareGridNeighborDirectionUtil() = delete;

    // The orthogonal directions clockwise from Up.
    static constexpr std::array<SquareGridNeighborDirection, 4> hollowCrossDirectionsForRotation{
        SquareGridNeighborDirection::Up, SquareGridNeighborDirection::Right,
        SquareGridNeighborDirection::Down, SquareGridNeighborDirection::Left};

    // Every flag of the set turned clockwise by the count (taken modulo 4, a
    // negative count as the matching clockwise count); Center stays.
    static SquareGridNeighborDirection RotateNeighbourDirection(
        SquareGridNeighborDirection startDirection, int numClockwiseRotations);
};
