/*
 * Supplies stateless corner geometry and numeric guards for rounded meshes. A caller first obtains
 * a usable rectangle, shrinks it for smoothing, and then places corner centres, band starts and
 * arc points on the result. Angles fall along a corner, which is clockwise with y pointing up.
 */
#include "flow/widgets/RoundedCorners.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/logging/KeloLog.h"

bool RoundedCorners::HasArea(const engine::Rect& rect) {
    return rect.width > 0.0f && rect.height > 0.0f && std::isfinite(rect.width) &&
           std::isfinite(rect.height) && std::isfinite(rect.x) && std::isfinite(rect.y);
}

std::optional<engine::Rect> RoundedCorners::DrawableRect(const engine::Graphic& graphic) {
    const engine::RectTransform* rectTransform = graphic.GetRectTransform();
    if (!graphic.IsActiveAndEnabled() || !rectTransform)
        return std::nullopt;
    const engine::Rect rect = rectTransform->GetRect();
    if (!HasArea(rect))
        return std::nullopt;
    return rect;
}

float RoundedCorners::Clamp(float wanted, float limit) {
    // The negated comparison also catches NaN, since comparing NaN with anything by > is false.
    if (!(wanted > 0.0f))
        return 0.0f;
    return std::min(wanted, limit);
}

float RoundedCorners::SmoothingInset(const engine::Rect& rect, float fringe) {
    // Past this test the shrunken sides stay longer than the fringe, so callers can divide by
    // them: fringe 2 on a 10 by 6 rectangle gives inset 1 and leaves 8 by 4.
    if (!(fringe > 0.0f) || rect.width <= 2.0f * fringe || rect.height <= 2.0f * fringe)
        return 0.0f;
    return 0.5f * fringe;
}

engine::Rect RoundedCorners::Inset(const engine::Rect& rect, float by) {
    return {rect.x + by, rect.y + by, rect.width - 2.0f * by, rect.height - 2.0f * by};
}

engine::Vector2 RoundedCorners::CornerCentre(const engine::Rect& rect, int corner, float r) {
    switch (corner) {
        case 0:
            return {rect.XMax() - r, rect.YMax() - r};
        case 1:
            return {rect.XMax() - r, rect.YMin() + r};
        case 2:
            return {rect.XMin() + r, rect.YMin() + r};
        default:
            return {rect.XMin() + r, rect.YMax() - r};
    }
}

// Band i ends where corner i of CornerCentre begins, so band 0 starts at the top-left although
// corner 0 is the top-right.
engine::Vector2 RoundedCorners::GetCornerPos(const engine::Rect& rect, int forCorner, float r) {
    switch (forCorner) {
        case 0:
            return {rect.XMin() + r, rect.YMax()};
        case 1:
            return {rect.XMax(), rect.YMax() - r};
        case 2:
            return {rect.XMax() - r, rect.YMin()};
        case 3:
            return {rect.XMin(), rect.YMin() + r};
        default:
            KeloLog::Error("RoundedCorners", "oh no");
            return {0.0f, 0.0f};
    }
}

float RoundedCorners::ArcAngle(float startAngleDeg, int step, int steps) {
    const float a0 = startAngleDeg * DEGREES_TO_RADIANS;
    const float a1 = a0 - QUARTER_TURN;
    // Zero steps would divide by zero, so they yield the start angle. Start 90 at step 1 of 2
    // gives 45 degrees, in radians.
    const float t = steps > 0 ? static_cast<float>(step) / static_cast<float>(steps) : 0.0f;
    return a0 + (a1 - a0) * t;
}

engine::Vector2 RoundedCorners::Direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}
