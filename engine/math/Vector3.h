/*
 * Provides three-component float arithmetic for positions, directions and scales. Component-wise
 * work is constexpr and inline, while operations needing square roots or trigonometry are only
 * declared here. The compound operators change their left operand; the free operators and static
 * functions return new values. Nothing checks for zero divisors, NaN or overflow except where a
 * function says so.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A 3D vector with value semantics. Equality is exact; use ApproximatelyEqual for
// results of arithmetic.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // With z left out, two floats give a point in the z = 0 plane.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    // Explicit, so a Vector2 never turns into a Vector3 unnoticed in a call or an assignment.
    constexpr explicit Vector3(const Vector2& v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector2 ToVector2() const { return {x, y}; }

    float Magnitude() const;
    // Avoids the square root, so compare it with a squared distance: within 5 units means at most
    // 25.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Returns Zero() for vectors too short to normalise safely.
    Vector3 Normalized() const;

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters, since swapping the arguments negates the result. Cross(Right(), Up()) is (0,
    // 0, 1), which is Forward(). Parallel or zero inputs give a zero vector.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // Values of t outside [0, 1] extrapolate: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Lands exactly on the target once it is within reach, so repeated steps do not overshoot.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta);
    // Multiplies component by component; operator* accepts only a scalar factor.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector3& from, const Vector3& to);
    // True when every component differs by at most epsilon.
    static bool ApproximatelyEqual(const Vector3& a, const Vector3& b, float epsilon = 1e-5f);

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    // The named directions fix the axes: y is up, x is right and z is forward.
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // The factor is a copy, so v *= v.x scales all three components by the old x.
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(const Vector3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& v) {
    return {v.x * s, v.y * s, v.z * s};
}
// A zero divisor gives infinities or NaN at run time; Normalized() guards against this by checking
// the length first.
constexpr Vector3 operator/(const Vector3& v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
// A vector holding NaN is unequal even to itself, while 0 and -0 compare equal.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

}  // namespace engine
