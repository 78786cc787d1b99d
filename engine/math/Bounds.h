#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box stored as centre and half-size. Containment and intersection are
// inclusive on every face, so a point on the surface is inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, like the rest of the engine's API; extents are half of it.
    constexpr Bounds(const Vector3& centerValue, const Vector3& size)
        : center(centerValue), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, max - min};
    }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        *this = FromMinMax(min, max);
    }

    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        const Vector3 olo = o.Min();
        const Vector3 ohi = o.Max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // Grows the box just enough to include the point.
    constexpr void Encapsulate(const Vector3& p) {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        SetMinMax({Smaller(lo.x, p.x), Smaller(lo.y, p.y), Smaller(lo.z, p.z)},
                  {Larger(hi.x, p.x), Larger(hi.y, p.y), Larger(hi.z, p.z)});
    }
    constexpr void Encapsulate(const Bounds& o) {
        Encapsulate(o.Min());
        Encapsulate(o.Max());
    }

private:
    static constexpr float Smaller(float a, float b) { return a < b ? a : b; }
    static constexpr float Larger(float a, float b) { return a > b ? a : b; }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

}  // namespace engine
