/*
 * Tests a world point against a box by mapping the point into local space, where the box is
 * axis-aligned whatever the transform.
 */
#include "engine/input/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Exceptions.h"

namespace engine {

BoxCollider2D::BoxCollider2D(const Vector2& size, const Vector2& offset) {
    SetSize(size);
    SetOffset(offset);
}

void BoxCollider2D::SetSize(const Vector2& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.0f || size.y < 0.0f)
        throw ArgumentOutOfRangeException("size", "A box's sides must be finite and not negative.");
    _size = size;
}

bool BoxCollider2D::OverlapPoint(const Vector2& world) const {
    if (_size.x <= 0.0f || _size.y <= 0.0f)
        return false;
    Vector2 local;
    if (!WorldToLocal(world, local))
        return false;
    const Vector2 fromCentre = local - Offset();
    // Compares with half sides, edges included: a side of 2 accepts distances up to 1 from the
    // centre.
    return std::fabs(fromCentre.x) <= _size.x * 0.5f && std::fabs(fromCentre.y) <= _size.y * 0.5f;
}

}  // namespace engine
