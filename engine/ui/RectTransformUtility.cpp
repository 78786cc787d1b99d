/*
 * Maps points between the screen and the plane of a UI rectangle. The containment test goes
 * through the local conversion, which first rules out planes seen edge-on and then takes the world
 * point where the view ray meets the plane. No state is kept between calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera)
        return world.XY();
    return camera->WorldToScreenPoint(world).XY();
}

Vector3 RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                 const Vector2& screen,
                                                                 const Camera* camera) {
    const Vector3 origin = rect.Position();
    const Vector3 normal = rect.TransformDirection(Vector3::Forward());
    // The cameras are orthographic and look along +z: the ray through a
    // screen point runs along z.
    const Vector3 start = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f})
                                 : Vector3(screen.x, screen.y, origin.z);
    const Vector3 direction = Vector3::Forward();
    const float facing = Vector3::Dot(normal, direction);
    // A plane parallel to the ray has no single crossing, and dividing by a facing near zero would
    // blow up, so the point is placed at the rectangle's own depth.
    if (std::abs(facing) < 1e-6f)
        return {start.x, start.y, origin.z};
    // Signed distance along z: with an unrotated rectangle at z 5 and a start at z -10 it is 15. A
    // negative distance is accepted too, so a plane behind the start still gives a point.
    const float distance = Vector3::Dot(normal, origin - start) / facing;
    return start + direction * distance;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, const Vector2& screen, const Camera* camera) {
    const Vector3 normal = rect.TransformDirection(Vector3::Forward());
    if (std::abs(normal.z) < 1e-6f)
        return std::nullopt;
    const Vector3 world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
    return rect.InverseTransformPoint(world).XY();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const Vector2& screen,
                                                        const Camera* camera) {
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
    if (!local)
        return false;
    const Rect r = rect.GetRect();
    return local->x >= r.XMin() && local->x <= r.XMax() && local->y >= r.YMin() &&
           local->y <= r.YMax();
}

}  // namespace engine
