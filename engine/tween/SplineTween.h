#pragma once

#include <array>

#include "engine/math/Vector3.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Transform;

// A cubic Bézier curve through its first and last control points, bent toward
// the two inner ones.
struct CubicBezier {
    Vector3 p0;
    Vector3 p1;
    Vector3 p2;
    Vector3 p3;

    // The point at curve parameter t (0 at p0, 1 at p3; the polynomial continues beyond).
    Vector3 Evaluate(float t) const;
};

// Flies a transform's world position along a fixed arc. The eased progress is
// mapped to distance along the arc, so a linear ease moves at an even speed
// however the control points bunch; progress beyond [0, 1] (overshooting eases)
// continues the curve past its ends. The path is fixed when the tween is built:
// the start value read when it starts is not used, and relative mode has no effect.
class SplineTween final : public ValueTween<Vector3> {
public:
    static constexpr int ARC_SAMPLES = 32;

    SplineTween(Transform* target, const CubicBezier& path, float duration);

    const CubicBezier& Path() const { return _path; }
    // The point at fraction `distance` (0 to 1) of the arc's length.
    Vector3 PointAtDistance(float distance) const;

protected:
    Vector3 Read() const override;
    void Write(const Vector3& value) override;
    Vector3 ValueAt(float eased) const override { return PointAtDistance(eased); }

private:
    CubicBezier _path;
    // Arc length from p0 to each of ARC_SAMPLES + 1 evenly spaced parameters.
    std::array<float, ARC_SAMPLES + 1> _lengths{};
};

}  // namespace engine
