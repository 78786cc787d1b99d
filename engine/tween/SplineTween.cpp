/*
 * Builds a table of arc lengths along a cubic curve once, then uses it to turn a fraction of the
 * distance into a curve parameter. The constructor fills the table, PointAtDistance searches it,
 * and Evaluate supplies the points for both. Read and Write reach the transform's world position
 * through the weakly held target.
 */
#include "engine/tween/SplineTween.h"

#include "engine/core/Transform.h"

namespace engine {

Vector3 CubicBezier::Evaluate(float t) const {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

SplineTween::SplineTween(Transform* target, const CubicBezier& path, float duration)
    : ValueTween<Vector3>(target, "Transform", path.p3, duration), _path(path) {
    Vector3 previous = path.p0;
    for (int i = 1; i <= ARC_SAMPLES; ++i) {
        const Vector3 point = path.Evaluate(static_cast<float>(i) / ARC_SAMPLES);
        _lengths[i] = _lengths[i - 1] + Vector3::Distance(previous, point);
        previous = point;
    }
}

Vector3 SplineTween::PointAtDistance(float distance) const {
    if (distance == 0)
        return _path.p0;
    if (distance == 1)
        return _path.p3;
    const float total = _lengths[ARC_SAMPLES];
    // Outside the arc, or on a path of no length, the parameter is the progress.
    if (!(distance > 0 && distance < 1) || !(total > 0))
        return _path.Evaluate(distance);
    const float wanted = distance * total;
    // Stopping at ARC_SAMPLES - 1 keeps i + 1 inside the table even if rounding puts the wanted
    // length past the last entry.
    int i = 0;
    while (i < ARC_SAMPLES - 1 && _lengths[i + 1] < wanted)
        ++i;
    const float span = _lengths[i + 1] - _lengths[i];
    // With i = 8 and the wanted length halfway through that segment, the parameter is 8.5 / 32,
    // about 0.266. A segment of no length gives 0 instead of dividing by zero.
    const float within = span > 0 ? (wanted - _lengths[i]) / span : 0;
    return _path.Evaluate((static_cast<float>(i) + within) / ARC_SAMPLES);
}

Vector3 SplineTween::Read() const {
    const auto* transform = static_cast<const Transform*>(TargetObject());
    return transform ? transform->Position() : _path.p0;
}

void SplineTween::Write(const Vector3& value) {
    if (auto* transform = static_cast<Transform*>(TargetObject()))
        transform->SetPosition(value);
}

}  // namespace engine
