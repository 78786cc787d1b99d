#pragma once

namespace engine {

// Where content sits in a rectangle: rows top to bottom, columns left to
// right. The numbers matter: a layout reads the column as value % 3 and the
// row as value / 3.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace engine
