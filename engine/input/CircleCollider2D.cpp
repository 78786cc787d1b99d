/*
 * Tests points against a circle in world space, unlike the box: it moves the centre and scales the
 * radius, then compares distances. This keeps the shape round under uneven scaling.
 */
#include "engine/input/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Transform.h"

namespace engine {

CircleCollider2D::CircleCollider2D(float radius, const Vector2& offset) {
    SetRadius(radius);
    SetOffset(offset);
}

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f)
        throw ArgumentOutOfRangeException("radius",
                                          "A circle's radius must be finite and not negative.");
    _radius = radius;
}

bool CircleCollider2D::OverlapPoint(const Vector2& world) const {
    const Transform* transform = GetTransform();
    if (!transform || _radius <= 0.0f)
        return false;
    const Matrix4x4& m = transform->LocalToWorldMatrix();
    const Vector2 offset = Offset();
    const Vector2 centre{m.m[0][0] * offset.x + m.m[0][1] * offset.y + m.m[0][3],
                         m.m[1][0] * offset.x + m.m[1][1] * offset.y + m.m[1][3]};
    // The lengths of the plane's two axes in the world: the circle takes the
    // larger, so it never shrinks below what either axis shows.
    const float scaleX = std::hypot(m.m[0][0], m.m[1][0]);
    const float scaleY = std::hypot(m.m[0][1], m.m[1][1]);
    // With a radius of 0.5 and axis scales of 2 and 3, the world radius is 1.5.
    const float radius = _radius * std::max(scaleX, scaleY);
    // Written as a negated comparison so that NaN is rejected too, along with an infinite radius.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return false;
    // Comparing squares avoids a square root; both sides are non-negative, so the result is the
    // same.
    return (world - centre).SqrMagnitude() <= radius * radius;
}

}  // namespace engine
