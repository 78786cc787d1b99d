#pragma once

#include "engine/input/Collider2D.h"

namespace engine {

// A circle of `Radius` around `Offset` in the object's local space. It stays a
// circle under any transform: the centre follows the transform and the radius
// grows with the larger of the two world scales of the plane. A circle of
// radius 0 contains nothing.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, const Vector2& offset = Vector2::Zero());

    float Radius() const { return _radius; }
    // Must be finite and not negative (ArgumentOutOfRangeException).
    void SetRadius(float radius);

    bool OverlapPoint(const Vector2& world) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
