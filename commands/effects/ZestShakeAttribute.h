#pragma once

// What a shake jitters.
enum class ZestShakeAttribute : int {
    Position = 0,
    Scale = 1,
    Rotation = 2,
};
