#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// The geometry the rounded graphics share: the four corners of a rectangle
// taken clockwise from the top-right, each swept clockwise through a quarter
// circle from its start angle, and the guards that keep a mesh finite.
namespace engine {
class Graphic;
}

class RoundedCorners {
public:
    RoundedCorners() = delete;

    static constexpr int CORNER_COUNT = 4;
    // Start angles in degrees: top-right 90, bottom-right 0, bottom-left 270,
    // top-left 180.
    static constexpr float START_ANGLES[CORNER_COUNT] = {90.0f, 0.0f, 270.0f, 180.0f};
    static constexpr float QUARTER_TURN = 1.5707964f;
    static constexpr float DEGREES_TO_RADIANS = 3.14159265f / 180.0f;

    // Only a rectangle with a positive, finite width and height has a mesh: a
    // zero side would divide by zero in the texture mapping.
    static bool HasArea(const engine::Rect& rect);
    // The rectangle a rounded graphic fills: none while it is inactive, has no
    // rectangle, or its rectangle has no area.
    static std::optional<engine::Rect> DrawableRect(const engine::Graphic& graphic);
    // `wanted` kept within [0, limit]; not-a-number counts as 0.
    static float Clamp(float wanted, float limit);

    // Smoothed edges fade over a fringe centred on the true edge: the solid
    // mesh is drawn half the fringe inside it. Nothing for a shape too small
    // to shrink.
    static float SmoothingInset(const engine::Rect& rect, float fringe);
    static engine::Rect Inset(const engine::Rect& rect, float by);

    // The centre of corner 0 .. 3 for radius r.
    static engine::Vector2 CornerCentre(const engine::Rect& rect, int corner, float r);
    // The first vertex of each band: 0 (xMin + r, yMax), 1 (xMax, yMax - r),
    // 2 (xMax - r, yMin), 3 (xMin, yMin + r); another value logs "oh no" and
    // gives (0, 0).
    static engine::Vector2 GetCornerPos(const engine::Rect& rect, int forCorner, float r);
    // The angle in radians of step `step` of `steps` along a corner's quarter
    // turn (0 is the start, `steps` the end).
    static float ArcAngle(float startAngleDeg, int step, int steps);
    static engine::Vector2 Direction(float angle);
};
