#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points (pixels, origin bottom-left) and UI
// rectangles. A null camera stands for an overlay canvas, whose world units
// are screen pixels; with a camera the screen point is followed along the
// camera's view direction onto the rectangle's plane.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
    // The world point under `screen` on the plane of `rect`.
    static Vector3 ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                      const Vector2& screen, const Camera* camera);
    // The point of `rect`'s local space under `screen`; nothing when the
    // rectangle's plane is seen edge-on.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     const Vector2& screen,
                                                                     const Camera* camera);
    // Whether `screen` falls inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                             const Camera* camera);
};

}  // namespace engine
