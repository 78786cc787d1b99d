/*
 * Supplies the Vector3 operations that need square roots, trigonometry or Mathf helpers. Lengths
 * all derive from SqrMagnitude, and Normalized and Distance build on Magnitude. Results are
 * returned by value, and the inputs stay untouched.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Below this length a direction is numerically meaningless, so normalising yields zero.
constexpr float MIN_NORMALIZE_LENGTH = 1e-5f;
}  // namespace

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    // A NaN length fails this test too and yields Zero().
    return length > MIN_NORMALIZE_LENGTH ? *this / length : Zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // Squaring hides the sign, so a negative step is ruled out first; it moves away from the
    // target. From (0,0,0) to (3,4,0) with step 2, 25 exceeds 4 and the result is (1.2, 1.6, 0).
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2(|a x b|, a . b) keeps precision near 0 and 180 degrees, unlike acos.
    const float crossLength = Cross(from, to).Magnitude();
    const float dot = Dot(from, to);
    // With a zero vector, dot can be -0, for which atan2 would give 180 degrees.
    if (crossLength == 0.0f && dot == 0.0f) {
        return 0.0f;
    }
    return std::atan2(crossLength, dot) * Mathf::RAD2DEG;
}

// The tolerance is absolute: above 128, neighbouring floats are more than 1e-5 apart, so the
// default then accepts only equal values.
bool Vector3::ApproximatelyEqual(const Vector3& a, const Vector3& b, float epsilon) {
    return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon &&
           std::fabs(a.z - b.z) <= epsilon;
}

}  // namespace engine
