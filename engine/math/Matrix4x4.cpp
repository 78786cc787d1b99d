/*
 * Builds, combines, inverts and compares 4x4 transforms. Both inversion helpers fill an array of
 * cofactors in double and hand it to DivideInto, which divides by the determinant, narrows to
 * float and rejects results that are not finite. A rejected attempt may leave its output half
 * written, so the public inverses work on a local matrix and then return Identity() or report
 * false. IsAffine() selects the shorter inverse and product for matrices whose bottom row is 0 0 0
 * 1; the rest go through the general forms.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {

// Runs before any element access in the row and column accessors, so a bad index throws before
// SetColumn or SetRow has changed anything.
void CheckIndex(int index) {
    if (index < 0 || index > 3) {
        throw IndexOutOfRangeException("Matrix4x4 row/column index " + std::to_string(index) +
                                       " is outside 0..3.");
    }
}

// The first `count` entries of `out` (row by row) set to the cofactors over the
// determinant; false when the determinant or an entry is no usable float.
bool DivideInto(const double* inv, int count, double determinant, Matrix4x4& out) {
    // Four finite floats multiply to about 1e154 at most, well inside double, so a determinant
    // that is not finite comes from infinite or NaN entries in the source.
    if (determinant == 0.0 || !std::isfinite(determinant)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const float value = static_cast<float>(inv[i] / determinant);
        // A nonzero determinant is not enough. Scaling x by 1e-39 has determinant 1e-39, but its
        // inverse needs 1e39, beyond the float maximum of about 3.4e38. Entries before the failing
        // one are already in `out` by then.
        if (!std::isfinite(value)) {
            return false;
        }
        out.m[i / 4][i % 4] = value;
    }
    return true;
}

// Cofactor-based inverse into `out`, computed in double. Returns false when the matrix has
// no usable inverse (zero or non-finite determinant, or entries that overflow float).
bool InvertInto(const Matrix4x4& source, Matrix4x4& out) {
    // Flat copy in row order, so a[row * 4 + col] is m[row][col]. Widening first keeps the
    // cancelling products below from losing float precision.
    double a[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = source.m[i / 4][i % 4];
    }
    // Holds the adjugate, meaning the cofactors already transposed, so DivideInto can write it out
    // index for index. For a diagonal of 2, 4, 5, 1, inv[0] is 4 * 5 * 1 = 20, the determinant is
    // 40 and the first entry becomes 0.5.
    double inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // The first row of the source times the first column of the adjugate gives the determinant, so
    // the cofactors above serve twice.
    const double determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    return DivideInto(inv, 16, determinant, out);
}

// The general inverse's cofactors with the bottom row 0 0 0 1 put in: the terms that
// vanish are left out and the rest keep their order, so the values round the same.
bool InvertAffineInto(const Matrix4x4& source, Matrix4x4& out) {
    // The caller must have checked IsAffine(): the bottom row is never read here, and another
    // matrix would get a wrong inverse without any error.
    const auto& s = source.m;
    const double a0 = s[0][0], a1 = s[0][1], a2 = s[0][2], a3 = s[0][3];
    const double a4 = s[1][0], a5 = s[1][1], a6 = s[1][2], a7 = s[1][3];
    const double a8 = s[2][0], a9 = s[2][1], a10 = s[2][2], a11 = s[2][3];
    // Three rows of four are enough, since the inverse of an affine matrix has the same bottom
    // row, which is written at the end.
    double inv[12];
    inv[0] = a5 * a10 - a9 * a6;
    inv[4] = -a4 * a10 + a8 * a6;
    inv[8] = a4 * a9 - a8 * a5;
    inv[1] = -a1 * a10 + a9 * a2;
    inv[5] = a0 * a10 - a8 * a2;
    inv[9] = -a0 * a9 + a8 * a1;
    inv[2] = a1 * a6 - a5 * a2;
    inv[6] = -a0 * a6 + a4 * a2;
    inv[10] = a0 * a5 - a4 * a1;
    // These last-column terms carry the translation back through the inverted 3x3 part. With x
    // scaled by 2 and moved by 6, inv[3] is -6 and the determinant 2, giving -3: the point 0 maps
    // to 6, and 6 * 0.5 - 3 returns it to 0.
    inv[3] = -a1 * a6 * a11 + a1 * a7 * a10 + a5 * a2 * a11 - a5 * a3 * a10 - a9 * a2 * a7 +
             a9 * a3 * a6;
    inv[7] =
        a0 * a6 * a11 - a0 * a7 * a10 - a4 * a2 * a11 + a4 * a3 * a10 + a8 * a2 * a7 - a8 * a3 * a6;
    inv[11] =
        -a0 * a5 * a11 + a0 * a7 * a9 + a4 * a1 * a11 - a4 * a3 * a9 - a8 * a1 * a7 + a8 * a3 * a5;
    // The general expansion's fourth term drops out because inv[12] is zero for this bottom row.
    const double determinant = a0 * inv[0] + a1 * inv[4] + a2 * inv[8];
    if (!DivideInto(inv, 12, determinant, out)) {
        return false;
    }
    out.m[3][0] = out.m[3][1] = out.m[3][2] = 0.0f;
    out.m[3][3] = 1.0f;
    return true;
}

}  // namespace

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 r = Identity();
    r.m[0][3] = offset.x;
    r.m[1][3] = offset.y;
    r.m[2][3] = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 r = Identity();
    r.m[0][0] = scale.x;
    r.m[1][1] = scale.y;
    r.m[2][2] = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    // The products below give a pure rotation only for a unit quaternion. A zero quaternion
    // normalises to Identity(), leaving just scale and translation.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = Identity();
    // Rotation columns scaled by the matching scale axis: R * S.
    r.m[0][0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    // A quarter turn about z has z and w near 0.7071, so zz and wz are 0.5. The first column
    // becomes (0, 1, 0) times scale.x, which sends the x axis onto y.
    r.m[1][0] = 2.0f * (xy + wz) * scale.x;
    r.m[2][0] = 2.0f * (xz - wy) * scale.x;
    r.m[0][1] = 2.0f * (xy - wz) * scale.y;
    r.m[1][1] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[2][1] = 2.0f * (yz + wx) * scale.y;
    r.m[0][2] = 2.0f * (xz + wy) * scale.z;
    r.m[1][2] = 2.0f * (yz - wx) * scale.z;
    r.m[2][2] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    // Position goes in unscaled and unrotated because it is applied last.
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
}

// A failed inversion cannot be told from the inverse of an identity matrix here; callers that need
// to know use TryInverseAffine, which also accepts matrices that are not affine.
Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 result;
    return InvertInto(*this, result) ? result : Identity();
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    Matrix4x4 result;
    return TryInverseAffine(result) ? result : Identity();
}

bool Matrix4x4::TryInverseAffine(Matrix4x4& out) const {
    Matrix4x4 result;
    if (!(IsAffine() ? InvertAffineInto(*this, result) : InvertInto(*this, result))) {
        return false;
    }
    // Copied only after success, which is what keeps `out` untouched on failure.
    out = result;
    return true;
}

Matrix4x4 Matrix4x4::MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b) {
    if (!a.IsAffine() || !b.IsAffine()) {
        return a * b;
    }
    // Identity() supplies the finished bottom row, so the loop fills only the upper three.
    Matrix4x4 r = Identity();
    for (int row = 0; row < 3; ++row) {
        const float* ar = a.m[row];
        for (int col = 0; col < 3; ++col) {
            r.m[row][col] = ar[0] * b.m[0][col] + ar[1] * b.m[1][col] + ar[2] * b.m[2][col];
        }
        // b's bottom right entry is 1, so a's own translation is added whole. Moving by 5 after
        // moving by 3 gives 1 * 3 + 5 = 8.
        r.m[row][3] = ar[0] * b.m[0][3] + ar[1] * b.m[1][3] + ar[2] * b.m[2][3] + ar[3];
    }
    return r;
}

// Transposing an affine matrix with a nonzero translation moves it into the bottom row, so
// IsAffine() no longer holds.
Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.m[row][col] = m[col][row];
        }
    }
    return r;
}

float Matrix4x4::Determinant() const {
    // Laplace expansion along the first row using 2x2 minors of the bottom two rows.
    const double s0 = double(m[2][0]) * m[3][1] - double(m[2][1]) * m[3][0];
    const double s1 = double(m[2][0]) * m[3][2] - double(m[2][2]) * m[3][0];
    const double s2 = double(m[2][0]) * m[3][3] - double(m[2][3]) * m[3][0];
    const double s3 = double(m[2][1]) * m[3][2] - double(m[2][2]) * m[3][1];
    const double s4 = double(m[2][1]) * m[3][3] - double(m[2][3]) * m[3][1];
    const double s5 = double(m[2][2]) * m[3][3] - double(m[2][3]) * m[3][2];
    // c0 to c3 are the 3x3 minors left after removing the first row and one column; the
    // alternating signs come in the final sum.
    const double c0 = m[1][1] * s5 - m[1][2] * s4 + m[1][3] * s3;
    const double c1 = m[1][0] * s5 - m[1][2] * s2 + m[1][3] * s1;
    const double c2 = m[1][0] * s4 - m[1][1] * s2 + m[1][3] * s0;
    const double c3 = m[1][0] * s3 - m[1][1] * s1 + m[1][2] * s0;
    // Narrowing can turn a tiny determinant into 0 although an inverse exists. A uniform scale of
    // 1e-20 has determinant 1e-60, which is 0 in float, yet its inverse entries of 1e20 fit.
    return static_cast<float>(m[0][0] * c0 - m[0][1] * c1 + m[0][2] * c2 - m[0][3] * c3);
}

bool Matrix4x4::IsIdentity() const {
    return *this == Identity();
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 h = *this * Vector4(p, 1.0f);
    // w == 0 is a point at infinity; returning the undivided xyz avoids inf/NaN.
    return h.w != 0.0f ? h.XYZ() / h.w : h.XYZ();
}

// Matches MultiplyPoint only when the bottom row is 0 0 0 1, as no w is computed or divided by.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Scale stays in the result, so a unit vector may come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index);
    return {m[0][index], m[1][index], m[2][index], m[3][index]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index);
    return {m[index][0], m[index][1], m[index][2], m[index][3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index);
    m[0][index] = column.x;
    m[1][index] = column.y;
    m[2][index] = column.z;
    m[3][index] = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex(index);
    m[index][0] = row.x;
    m[index][1] = row.y;
    m[index][2] = row.z;
    m[index][3] = row.w;
}

bool Matrix4x4::ApproximatelyEqual(const Matrix4x4& a, const Matrix4x4& b, float epsilon) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Written as a negated <= so that a NaN difference counts as unequal; two equal
            // infinities fail too, since their difference is NaN. The tolerance is absolute, not
            // relative to the size of the entries.
            if (!(std::fabs(a.m[row][col] - b.m[row][col]) <= epsilon)) {
                return false;
            }
        }
    }
    return true;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Summing into a separate matrix lets the result be assigned back to either operand.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[row][k] * b.m[k][col];
            }
            r.m[row][col] = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            out[row] += a.m[row][k] * in[k];
        }
    }
    return {out[0], out[1], out[2], out[3]};
}

// Exact comparison: 0 equals -0, and a matrix holding a NaN is not equal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (a.m[row][col] != b.m[row][col]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
