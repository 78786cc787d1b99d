#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/model/FlagOperators.h"
#include "foundation/grid/IntVector2.h"
#include "foundation/text/EnumNames.h"

// The cells around a centre cell as one bit each. Rows count from the bottom, so Up is the
// row above (y + 1) and Right the next column (x + 1).
enum class SquareGridNeighborDirection : std::int32_t {
    None = 0,
    Center = 1,
    Up = 2,
    Down = 4,
    Left = 8,
    Right = 16,
    Upper_Left = 32,
    Upper_Right = 64,
    Lower_Left = 128,
    Lower_Right = 256,

    SQUARE_9 = 511,
    HOLLOW_SQUARE_9 = 510,
    CROSS = 31,
    HOLLOW_CROSS = 30,
    X = 481,
    HOLLOW_X = 480,
    HORIZONTAL_3 = 25,
    VERTICAL_3 = 7,
    SQUARE_UPPER_LEFT = 43,
    SQUARE_UPPER_RIGHT = 83,
    SQUARE_LOWER_RIGHT = 277,
    SQUARE_LOWER_LEFT = 141,
    LINE_LEFT = 9,
    LINE_RIGHT = 17,
    THREE_LINE_SIDES = 24,
    THREE_LINE_SANDWICH = 6,
};

template <>
struct EnableFlagOperators<SquareGridNeighborDirection> : std::true_type {};

// The direction of a one-cell offset: the eight neighbours only; every other offset, the
// zero offset included, is None (never Center).
SquareGridNeighborDirection ToSquareGridNeighborDirection(IntVector2 intVector2);

// The offsets of every direction in the set, in the fixed order Up, Down, Right, Left,
// Center, Upper_Right, Lower_Right, Upper_Left, Lower_Left.
std::vector<IntVector2> FromSquareGridNeighborDirection(SquareGridNeighborDirection direction);

template <>
struct KeloUtilities::EnumNames<SquareGridNeighborDirection> {
    using D = SquareGridNeighborDirection;
    using E = KeloUtilities::EnumEntry<D>;
    static constexpr bool IS_FLAGS = true;
    static constexpr std::array ENTRIES{
        E{D::None, "None"},
        E{D::Center, "Center"},
        E{D::Up, "Up"},
        E{D::Down, "Down"},
        E{D::Left, "Left"},
        E{D::Right, "Right"},
        E{D::Upper_Left, "Upper_Left"},
        E{D::Upper_Right, "Upper_Right"},
        E{D::Lower_Left, "Lower_Left"},
        E{D::Lower_Right, "Lower_Right"},
        E{D::SQUARE_9, "SQUARE_9"},
        E{D::HOLLOW_SQUARE_9, "HOLLOW_SQUARE_9"},
        E{D::CROSS, "CROSS"},
        E{D::HOLLOW_CROSS, "HOLLOW_CROSS"},
        E{D::X, "X"},
        E{D::HOLLOW_X, "HOLLOW_X"},
        E{D::HORIZONTAL_3, "HORIZONTAL_3"},
        E{D::VERTICAL_3, "VERTICAL_3"},
        E{D::SQUARE_UPPER_LEFT, "SQUARE_UPPER_LEFT"},
        E{D::SQUARE_UPPER_RIGHT, "SQUARE_UPPER_RIGHT"},
        E{D::SQUARE_LOWER_RIGHT, "SQUARE_LOWER_RIGHT"},
        E{D::SQUARE_LOWER_LEFT, "SQUARE_LOWER_LEFT"},
        E{D::LINE_LEFT, "LINE_LEFT"},
        E{D::LINE_RIGHT, "LINE_RIGHT"},
        E{D::THREE_LINE_SIDES, "THREE_LINE_SIDES"},
        E{D::THREE_LINE_SANDWICH, "THREE_LINE_SANDWICH"},
    };
};
