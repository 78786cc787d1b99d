#pragma once

// Preset bends of an arc move: which curvature axes its start and end take
// (GameObjectZestSplineTo::CurveAxesFor). The numbers are stored in authored data.
enum class BasicSplineToCurveIndexes : int {
    None = 0,
    StartLeft = 1,
    StartRight = 2,
    EndLeft = 3,
    EndRight = 4,
    StartUp = 5,
    StartDown = 6,
    EndUp = 7,
    EndDown = 8,
    BothUp = 9,
    BothDown = 10,
    BothLeft = 11,
    BothRight = 12,
    VerticalS = 13,
    VerticalBackwardsS = 14,
    HorizontalS = 15,
    HorizontalBackwardsS = 16,
};
