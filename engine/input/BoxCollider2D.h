#pragma once

#include "engine/input/Collider2D.h"

namespace engine {

// A rectangle of `Size` centred on `Offset` in the object's local space; under
// a rotated or skewed transform it is the transformed rectangle. A box with an
// empty side, or under a transform that flattens the plane (a zero scale),
// contains nothing.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(const Vector2& size, const Vector2& offset = Vector2::Zero());

    Vector2 Size() const { return _size; }
    // Both sides must be finite and not negative (ArgumentOutOfRangeException).
    void SetSize(const Vector2& size);

    bool OverlapPoint(const Vector2& world) const override;

private:
    Vector2 _size = Vector2::One();
};

}  // namespace engine
