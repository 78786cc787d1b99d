#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Above this |dot| two rotations are so close that slerp's sin(theta) denominator loses
// precision, so a normalised lerp is used instead (the difference is invisible).
constexpr float SLERP_LINEAR_THRESHOLD = 0.9995f;
// cos(A) -+ sin(A) of the half pitch below this means pitch is at +-90 degrees, where yaw and
// roll turn about the same axis. At this size the dropped term moves vectors by < 1e-7.
constexpr double GIMBAL_THRESHOLD = 1e-7;

Quaternion AxisRotation(float degrees, float ax, float ay, float az) {
    const float half = degrees * Mathf::DEG2RAD * 0.5f;
    const float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

// Wraps degrees into [0, 360). Done in double, then re-checked in float, because a tiny
// negative angle plus 360 rounds up to exactly 360 in float.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Roll (z) first, then pitch (x), then yaw (y); rightmost factor applies first.
    return AxisRotation(yDegrees, 0.0f, 1.0f, 0.0f) * AxisRotation(xDegrees, 1.0f, 0.0f, 0.0f) *
           AxisRotation(zDegrees, 0.0f, 0.0f, 1.0f);
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const float length = axis.Magnitude();
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return Identity();
    }
    return AxisRotation(angleDegrees, axis.x / length, axis.y / length, axis.z / length);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float dot = Vector3::Dot(a, b);
    if (dot < -1.0f + 1e-6f) {
        // Opposite directions: any axis perpendicular to `a` works for a half turn.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + dot).Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // Work on half angles straight from the quaternion. For q = Ry(B) * Rx(A) * Rz(C):
    //   w + x = (cos A + sin A) cos(B - C)    y - z = (cos A + sin A) sin(B - C)
    //   w - x = (cos A - sin A) cos(B + C)    y + z = (cos A - sin A) sin(B + C)
    // Each atan2 is well conditioned right up to the pitch poles, where reading angles off
    // the rotation matrix would divide rounding noise by cos(pitch). Negating q only shifts
    // the results by whole turns.
    const double norm = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(norm > 0.0) || !std::isfinite(norm)) {
        return Vector3::Zero();
    }
    const double qx = x / norm, qy = y / norm, qz = z / norm, qw = w / norm;
    const double plus = std::hypot(qw + qx, qy - qz);   // cos A + sin A
    const double minus = std::hypot(qw - qx, qy + qz);  // cos A - sin A
    const double halfPitch = std::atan2(plus - minus, plus + minus);
    double difference = std::atan2(qy - qz, qw + qx);  // B - C
    double sum = std::atan2(qy + qz, qw - qx);         // B + C
    // At a pole only one of the two is defined and yaw and roll turn about the same axis;
    // put the whole turn into yaw and leave roll at zero.
    if (minus < GIMBAL_THRESHOLD) {
        sum = difference;
    } else if (plus < GIMBAL_THRESHOLD) {
        difference = sum;
    }
    constexpr double TO_DEGREES = 180.0 / 3.14159265358979323846;
    // Full angles are twice the half angles: 2B = sum + difference, 2C = sum - difference.
    return {WrapDegrees(2.0 * halfPitch * TO_DEGREES), WrapDegrees((sum + difference) * TO_DEGREES),
            WrapDegrees((sum - difference) * TO_DEGREES)};
}

Quaternion Quaternion::Inverse() const {
    const float sqrNorm = Dot(*this, *this);
    if (!(sqrNorm > 0.0f)) {
        return Identity();
    }
    return {-x / sqrNorm, -y / sqrNorm, -z / sqrNorm, w / sqrNorm};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation's half-angle via atan2 of its vector and scalar parts, which
    // stays precise for small angles where acos(dot) would round to zero.
    const Quaternion relative = a.Normalized().Inverse() * b.Normalized();
    const double vectorPart = std::sqrt(static_cast<double>(relative.x) * relative.x +
                                        static_cast<double>(relative.y) * relative.y +
                                        static_cast<double>(relative.z) * relative.z);
    const double scalarPart = std::fabs(static_cast<double>(relative.w));
    return static_cast<float>(2.0 * std::atan2(vectorPart, scalarPart) * 180.0 /
                              3.14159265358979323846);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosTheta = Dot(a, b);
    Quaternion end = b;
    if (cosTheta < 0.0f) {
        end = Negated(b);
        cosTheta = -cosTheta;
    }
    if (cosTheta > SLERP_LINEAR_THRESHOLD) {
        return LerpUnclamped(a, end, t);
    }
    const float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
    return Quaternion(a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                      a.w + (end.w - a.w) * t)
        .Normalized();
}

bool Quaternion::ApproximatelyEqual(const Quaternion& a, const Quaternion& b, float epsilon) {
    auto close = [epsilon](const Quaternion& p, const Quaternion& q) {
        return std::fabs(p.x - q.x) <= epsilon && std::fabs(p.y - q.y) <= epsilon &&
               std::fabs(p.z - q.z) <= epsilon && std::fabs(p.w - q.w) <= epsilon;
    };
    return close(a, b) || close(a, Negated(b));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part: fewer operations than
    // q * v * q^-1 and exact for unit q.
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 uv = Vector3::Cross(u, v);
    const Vector3 uuv = Vector3::Cross(u, uv);
    return v + uv * (2.0f * q.w) + uuv * 2.0f;
}

}  // namespace engine
