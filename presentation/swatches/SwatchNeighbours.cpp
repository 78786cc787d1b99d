/*
 * Builds a neighbour mask by asking a predicate about a cell and the eight around it, and setting
 * one bit for each filled one. An area is read through the same path, with a predicate that checks
 * bounds.
 */
#include "presentation/swatches/SwatchNeighbours.h"

#include <array>
#include <cstdint>

namespace {

struct Offset {
    int dx;
    int dy;
    SquareGridNeighborDirection bit;
};

using D = SquareGridNeighborDirection;
// Up is y + 1, matching areas whose y counts upward.
constexpr std::array<Offset, 9> OFFSETS{{
    {0, 0, D::Center},
    {0, 1, D::Up},
    {0, -1, D::Down},
    {-1, 0, D::Left},
    {1, 0, D::Right},
    {-1, 1, D::Upper_Left},
    {1, 1, D::Upper_Right},
    {-1, -1, D::Lower_Left},
    {1, -1, D::Lower_Right},
}};

}  // namespace

SquareGridNeighborDirection SwatchNeighbours::FromPredicate(
    int x, int y, const std::function<bool(int, int)>& isFilled) {
    std::int32_t mask = 0;
    for (const Offset& offset : OFFSETS) {
        if (isFilled(x + offset.dx, y + offset.dy))
            mask |= static_cast<std::int32_t>(offset.bit);
    }
    return static_cast<SquareGridNeighborDirection>(mask);
}

SquareGridNeighborDirection SwatchNeighbours::FromArea(int x, int y, const SwatchArea& filledArea) {
    return FromPredicate(x, y, [&filledArea](int cx, int cy) {
        // Negative indices are refused before the casts to unsigned. In the area {{true}, {true}},
        // position (0, 0) gets Center and Right only.
        if (cx < 0 || cy < 0 || cx >= static_cast<int>(filledArea.size()))
            return false;
        const auto& column = filledArea[static_cast<std::size_t>(cx)];
        // Each column's own length is checked, so ragged areas are fine.
        return cy < static_cast<int>(column.size()) && column[static_cast<std::size_t>(cy)];
    });
}
