#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation stored as a unit quaternion (x, y, z imaginary, w real). Angles in the
// public API are degrees. Euler angles follow the left-handed, Y-up convention used
// throughout the engine: a rotation applies Z first, then X, then Y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees);
    // Rotation of angleDegrees about axis; the axis need not be unit length. A zero axis
    // gives Identity().
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    // Rotation that turns direction `from` onto direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) rotates
    // vectors the same way as this quaternion.
    Vector3 EulerAngles() const;
    // The conjugate scaled by the squared norm, so it is exact for non-unit input too; a
    // zero quaternion gives Identity().
    Quaternion Inverse() const;
    static Quaternion Inverse(const Quaternion& q) { return q.Inverse(); }
    // Unit-length copy; a zero quaternion gives Identity().
    Quaternion Normalized() const;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Smallest angle in degrees between the two orientations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Rotations equal up to sign (q and -q are the same rotation) within a dot tolerance.
    static bool ApproximatelyEqual(const Quaternion& a, const Quaternion& b, float epsilon = 1e-5f);
};

// Composition: (a * b) * v == a * (b * v), so b is applied first.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
// Rotates v by q.
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Exact component comparison.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

}  // namespace engine
