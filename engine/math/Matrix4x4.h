#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix stored row-major as m[row][col], acting on column vectors (M * v), so
// translation lives in the last column and A * B applies B first.
struct Matrix4x4 {
    float m[4][4] = {{0.0f, 0.0f, 0.0f, 0.0f},
                     {0.0f, 0.0f, 0.0f, 0.0f},
                     {0.0f, 0.0f, 0.0f, 0.0f},
                     {0.0f, 0.0f, 0.0f, 0.0f}};

    static constexpr Matrix4x4 Zero() { return Matrix4x4{}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
        return r;
    }
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Scale(const Vector3& scale);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    // Translation * Rotation * Scale: scales first, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // General inverse by cofactors. A singular matrix (determinant zero or not finite) has no
    // inverse; it gives Identity() so callers transforming points get a harmless result
    // rather than NaN or infinities.
    Matrix4x4 Inverse() const;
    // The same inverse for a matrix whose bottom row is 0 0 0 1 (every product of TRS
    // matrices): the 3x3 part by cofactors and the translation through it, in double
    // with the general inverse's terms, so it gives the general inverse's values at a
    // fraction of its work. Any other matrix takes the general inverse.
    Matrix4x4 InverseAffine() const;
    // InverseAffine into `out`; false (and `out` untouched) when there is no inverse.
    bool TryInverseAffine(Matrix4x4& out) const;
    bool IsAffine() const { return m[3][0] == 0 && m[3][1] == 0 && m[3][2] == 0 && m[3][3] == 1; }
    // a * b for two affine matrices, skipping the bottom row's products; other matrices
    // take the general product.
    static Matrix4x4 MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b);
    Matrix4x4 Transpose() const;
    float Determinant() const;
    bool IsIdentity() const;

    // Full transform of a point including the projective divide by w (skipped when w is 0).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform of a point, ignoring the bottom row; faster for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Transforms a direction: rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    // Index must be 0..3; out-of-range throws IndexOutOfRangeException.
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }

    static bool ApproximatelyEqual(const Matrix4x4& a, const Matrix4x4& b, float epsilon = 1e-5f);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
