/*
 * Converts between direction flags and cell offsets by scanning two fixed tables. One turns a
 * single offset into its direction, the other expands a set of flags into a list of offsets. They
 * are separate because their orders differ and the centre is only in the second.
 */
#include "board/model/SquareGridNeighborDirection.h"

namespace {

// One direction bit and the step it stands for, with y growing upwards.
struct DirectionOffset {
    SquareGridNeighborDirection direction;
    IntVector2 offset;
};

using D = SquareGridNeighborDirection;

// The order in which a single offset is recognised.
constexpr std::array<DirectionOffset, 8> OFFSET_LOOKUP{{
    {D::Up, {0, 1}},
    {D::Upper_Right, {1, 1}},
    {D::Right, {1, 0}},
    {D::Lower_Right, {1, -1}},
    {D::Down, {0, -1}},
    {D::Lower_Left, {-1, -1}},
    {D::Left, {-1, 0}},
    {D::Upper_Left, {-1, 1}},
}};

// The order in which a set is listed: orthogonal first, then the centre, then diagonals.
constexpr std::array<DirectionOffset, 9> LISTING_ORDER{{
    {D::Up, {0, 1}},
    {D::Down, {0, -1}},
    {D::Right, {1, 0}},
    {D::Left, {-1, 0}},
    {D::Center, {0, 0}},
    {D::Upper_Right, {1, 1}},
    {D::Lower_Right, {1, -1}},
    {D::Upper_Left, {-1, 1}},
    {D::Lower_Left, {-1, -1}},
}};

}  // namespace

SquareGridNeighborDirection ToSquareGridNeighborDirection(IntVector2 intVector2) {
    for (const DirectionOffset& entry : OFFSET_LOOKUP) {
        if (entry.offset == intVector2)
            return entry.direction;
    }
    return D::None;
}

std::vector<IntVector2> FromSquareGridNeighborDirection(SquareGridNeighborDirection direction) {
    std::vector<IntVector2> offsets;
    for (const DirectionOffset& entry : LISTING_ORDER) {
        // VERTICAL_3 is 7, the bits 2, 4 and 1, so it yields (0, 1), (0, -1) and (0, 0); None
        // shares no bit and yields an empty list.
        if (SharesAnyFlag(direction, entry.direction))
            offsets.push_back(entry.offset);
    }
    return offsets;
}
