/*
 * Checks the bit flags for the cells of a 3x3 neighbourhood and the conversions between those
 * flags and cell offsets. A named shape must equal the union of its cells, a unit offset must give
 * one flag, and a set of flags must give its offsets in one fixed order. y grows upwards, so Up is
 * (0, 1).
 */
#include "board/model/SquareGridNeighborDirection.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;
using D = SquareGridNeighborDirection;

namespace {

TEST(SquareGridNeighborDirectionTest, NamedShapesAreTheirCells) {
    struct Case {
        D shape;
        D cells;
        int value;
    };
    const D orthogonal = D::Up | D::Down | D::Left | D::Right;
    const D diagonal = D::Upper_Left | D::Upper_Right | D::Lower_Left | D::Lower_Right;
    // The numbers add up from one bit per cell: HOLLOW_CROSS 30 plus the centre's 1 is CROSS 31,
    // and 31 plus the diagonals' 480 is SQUARE_9 511. The union alone would still hold if the bits
    // were renumbered, so the value is checked beside it.
    const Case cases[] = {
        {D::SQUARE_9, D::Center | orthogonal | diagonal, 511},
        {D::HOLLOW_SQUARE_9, orthogonal | diagonal, 510},
        {D::CROSS, D::Center | orthogonal, 31},
        {D::HOLLOW_CROSS, orthogonal, 30},
        {D::X, D::Center | diagonal, 481},
        {D::HOLLOW_X, diagonal, 480},
        {D::HORIZONTAL_3, D::Center | D::Left | D::Right, 25},
        {D::VERTICAL_3, D::Center | D::Up | D::Down, 7},
        {D::SQUARE_UPPER_LEFT, D::Center | D::Up | D::Left | D::Upper_Left, 43},
        {D::SQUARE_UPPER_RIGHT, D::Center | D::Up | D::Right | D::Upper_Right, 83},
        {D::SQUARE_LOWER_RIGHT, D::Center | D::Down | D::Right | D::Lower_Right, 277},
        {D::SQUARE_LOWER_LEFT, D::Center | D::Down | D::Left | D::Lower_Left, 141},
        {D::LINE_LEFT, D::Center | D::Left, 9},
        {D::LINE_RIGHT, D::Center | D::Right, 17},
        {D::THREE_LINE_SIDES, D::Left | D::Right, 24},
        {D::THREE_LINE_SANDWICH, D::Up | D::Down, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumUtils::ToString(c.shape));
        EXPECT_EQ(c.shape, c.cells);
        EXPECT_EQ(ToBits(c.shape), c.value);
    }
    // Each hollow shape is its filled shape without the centre bit alone.
    EXPECT_EQ(D::SQUARE_9 ^ D::HOLLOW_SQUARE_9, D::Center);
    EXPECT_EQ(D::CROSS ^ D::HOLLOW_CROSS, D::Center);
    EXPECT_EQ(D::X ^ D::HOLLOW_X, D::Center);
}

TEST(SquareGridNeighborDirectionTest, OffsetToDirection) {
    struct Case {
        IntVector2 offset;
        D direction;
    };
    // An offset of more than one cell on either axis gives None. So does (0, 0), although the
    // centre has a flag of its own.
    const Case cases[] = {
        {{0, 1}, D::Up},           {{1, 1}, D::Upper_Right}, {{1, 0}, D::Right},
        {{1, -1}, D::Lower_Right}, {{0, -1}, D::Down},       {{-1, -1}, D::Lower_Left},
        {{-1, 0}, D::Left},        {{-1, 1}, D::Upper_Left}, {{0, 0}, D::None},
        {{2, 0}, D::None},         {{0, -2}, D::None},       {{2, 1}, D::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.ToString());
        EXPECT_EQ(ToSquareGridNeighborDirection(c.offset), c.direction);
    }
}

TEST(SquareGridNeighborDirectionTest, DirectionsToOffsetsInFixedOrder) {
    EXPECT_TRUE(FromSquareGridNeighborDirection(D::None).empty());
    EXPECT_EQ(FromSquareGridNeighborDirection(D::HOLLOW_CROSS),
              (std::vector<IntVector2>{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}));
    // The centre comes fifth, between the orthogonal cells and the diagonals.
    const std::vector<IntVector2> all = FromSquareGridNeighborDirection(D::SQUARE_9);
    EXPECT_EQ(all,
              (std::vector<IntVector2>{
                  {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}));
    // A subset keeps the order of the full list, so Up comes out before Lower_Left.
    EXPECT_EQ(FromSquareGridNeighborDirection(D::Lower_Left | D::Up),
              (std::vector<IntVector2>{{0, 1}, {-1, -1}}));
    // Every neighbour's offset maps back to its direction.
    for (const IntVector2 offset : FromSquareGridNeighborDirection(D::HOLLOW_SQUARE_9)) {
        // The loop leaves the centre out because it would not survive the round trip: (0, 0) gives
        // None, and None gives an empty list.
        const D direction = ToSquareGridNeighborDirection(offset);
        EXPECT_EQ(FromSquareGridNeighborDirection(direction), std::vector<IntVector2>{offset});
    }
}

}  // namespace
