/*
 * Supplies the 2D vector operations that need square roots, angles or clamping. Lengths come from
 * SqrMagnitude, and both angle functions use the sign or size of the 2D cross product.
 */
#include "engine/math/Vector2.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {
// Below this length a direction is numerically meaningless, so normalising yields zero.
constexpr float MIN_NORMALIZE_LENGTH = 1e-5f;
}  // namespace

Vector3 Vector2::ToVector3(float z) const {
    return Vector3(*this, z);
}

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    return length > MIN_NORMALIZE_LENGTH ? *this / length : Zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Never overshoots for a delta of zero or more. From (0, 0) towards (3, 4) with delta 2, 25
// exceeds 4, so the step is (3, 4) / 5 * 2 = (1.2, 1.6). A negative delta moves away from the
// target.
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The zero test also keeps the division below from dividing by zero.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // atan2 of cross and dot stays accurate for tiny and near-opposite angles, where acos
    // of a normalised dot loses most of its precision.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Dot(from, to);
    // A zero vector has no direction, so its angle counts as 0.
    if (cross == 0.0f && dot == 0.0f) {
        return 0.0f;
    }
    return std::fabs(std::atan2(cross, dot)) * Mathf::RAD2DEG;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    // From (1, 0), turning to (0, 1) gives 90 and to (0, -1) gives -90; exact opposites have cross
    // 0 and give +180.
    return cross < 0.0f ? -Angle(from, to) : Angle(from, to);
}

bool Vector2::ApproximatelyEqual(const Vector2& a, const Vector2& b, float epsilon) {
    return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon;
}

}  // namespace engine
