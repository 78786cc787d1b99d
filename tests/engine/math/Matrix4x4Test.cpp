/*
 * Checks that Matrix4x4's fast and special paths agree with plain definitions of the same
 * operation. Transforms built from position, rotation and scale are compared with the scale,
 * rotate, translate formula applied to points, then undone through their inverse. The affine
 * inverse and product are held to the results of the general ones, both on affine input and on
 * input that is not affine or has no inverse. The tests share two constant tables and no mutable
 * state, so they can run in any order.
 */
#include "engine/math/Matrix4x4.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using solvane::testing::Near;

// Euler angles are in degrees, the unit Quaternion::Euler takes.
struct TrsRow {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// No scale component is zero, so each row has an inverse. The rows go from the identity to a
// mirrored x axis (-1) and a scale running from 0.01 to 50, where rounding errors grow most. A new
// row is picked up by two tests, one of which compares without a tolerance.
const TrsRow TRS_TABLE[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{5, -3, 2}, {0, 0, 90}, {1, 1, 1}},
    {{-1.5f, 4, 10}, {30, 60, -20}, {2, 0.5f, 3}},
    {{100, 200, -300}, {90, 45, 0}, {-1, 1, 1}},
    {{0.25f, 0, 0}, {170, -80, 33}, {0.01f, 50, 7}},
};

// The origin shows the translation alone, since scale and rotation leave it where it is. The other
// points bring in the axes with mixed signs and sizes.
const Vector3 SAMPLE_POINTS[] = {{0, 0, 0}, {1, 0, 0}, {-2, 3.5f, 7}, {10, -10, 0.5f}};

TEST(Matrix4x4Test, TrsMatchesScaleThenRotateThenTranslateAndInverts) {
    for (const TrsRow& row : TRS_TABLE) {
        SCOPED_TRACE(solvane::testing::Describe(row.position) +
                     solvane::testing::Describe(row.euler) + solvane::testing::Describe(row.scale));
        const Quaternion rotation = Quaternion::Euler(row.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(row.position, rotation, row.scale);
        const Matrix4x4 inverse = trs.Inverse();
        EXPECT_TRUE(Matrix4x4::ApproximatelyEqual(Matrix4x4::Identity(), trs * inverse, 1e-4f));
        for (const Vector3& p : SAMPLE_POINTS) {
            const Vector3 world = trs.MultiplyPoint(p);
            // The expected value is worked out without a matrix. For the second row and p = (1, 0,
            // 0), the scale keeps p, the 90 degree turn about z gives (0, 1, 0), and adding (5,
            // -3, 2) gives (5, -2, 2).
            EXPECT_TRUE(Near(world, row.position + rotation * Vector3::Scale(row.scale, p), 1e-3f));
            // A TRS matrix has the bottom row (0, 0, 0, 1), so w stays 1 and leaving out the
            // divide must not change the point.
            EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), world, 1e-4f));
            EXPECT_TRUE(Near(inverse.MultiplyPoint(world), p, 1e-3f));
            EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(world), p, 1e-3f));
        }
    }
}

TEST(Matrix4x4Test, FactoriesComposeLikeTrs) {
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Quaternion::Euler(20, 40, 60);
    const Vector3 scale(2, 3, 4);
    // The rightmost factor reaches the point first, so scale stands last in the product. Swapping
    // the factors would, for example, scale the translation too.
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(Matrix4x4::ApproximatelyEqual(Matrix4x4::TRS(position, rotation, scale), composed));
    EXPECT_TRUE(Near(position, Matrix4x4::TRS(position, rotation, scale).GetPosition(), 1e-5f));
}

TEST(Matrix4x4Test, InverseOfProjectiveMatrix) {
    // Not affine: the bottom row is used, so the general inverse and the divide are needed.
    Matrix4x4 m = Matrix4x4::Identity();
    m.SetRow(0, {2, 0, 1, 0});
    m.SetRow(1, {0, 3, 0, 1});
    m.SetRow(2, {1, 0, 4, -2});
    // This row makes w = z + 1. The determinant of the whole matrix is 33, so an inverse exists.
    m.SetRow(3, {0, 0, 1, 1});
    EXPECT_TRUE(Matrix4x4::ApproximatelyEqual(Matrix4x4::Identity(), m * m.Inverse(), 1e-5f));
    // Multiplying from both sides catches an inverse whose rows and columns are mixed up in a way
    // that one order might hide.
    EXPECT_TRUE(Matrix4x4::ApproximatelyEqual(Matrix4x4::Identity(), m.Inverse() * m, 1e-5f));

    // (1, 1, 1, 1) maps to (3, 4, 3, 2), so the point divides by w = 2.
    EXPECT_TRUE(Near(m.MultiplyPoint({1, 1, 1}), {1.5f, 2, 1.5f}, 1e-5f));
    // This point maps to (3, -2, 6.5) with w = 3. The inverse gets the point after that divide,
    // and its own divide by w cancels the lost factor.
    const Vector3 point(0.5f, -1, 2);
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint(m.MultiplyPoint(point)), point, 1e-5f));
}

TEST(Matrix4x4Test, SingularMatrixInvertsToIdentity) {
    // A zero scale on y flattens space, so the determinant is 0 and nothing can bring y back. The
    // expected answer is the identity, not infinities or NaN.
    EXPECT_EQ(Matrix4x4::Identity(), Matrix4x4::Scale({1, 0, 1}).Inverse());
    EXPECT_EQ(Matrix4x4::Identity(), Matrix4x4::Zero().Inverse());
    Matrix4x4 repeatedRows = Matrix4x4::Identity();
    // Two equal rows make the matrix singular although no row is zero, so a check for zero rows
    // would not be enough.
    repeatedRows.SetRow(1, repeatedRows.GetRow(0));
    EXPECT_EQ(Matrix4x4::Identity(), repeatedRows.Inverse());
    EXPECT_FLOAT_EQ(0.0f, repeatedRows.Determinant());
}

// The affine inverse and product must give the general ones' values (not merely
// close ones): transforms switch between the paths as their matrices change.
TEST(Matrix4x4Test, AffineInverseAndProductGiveTheGeneralValues) {
    // Uneven scale applied after a rotation skews the axes, which no single TRS can express. This
    // covers affine matrices beyond those that TRS builds.
    const Matrix4x4 skewed = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 30), {2, 0.5f, 1}) *
                             Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(0, 0, 45), {3, 1, 1});
    struct Case {
        const char* name;
        Matrix4x4 matrix;
    };
    std::vector<Case> cases = {
        {"identity", Matrix4x4::Identity()},
        {"translation", Matrix4x4::Translate({5, -3, 0.25f})},
        {"uneven scale", Matrix4x4::Scale({2, 0.5f, -4})},
        {"a product of rotated, unevenly scaled transforms (a shear)", skewed},
    };
    // The five rows bring the list to nine cases, so the loops below compare 81 products.
    for (const TrsRow& row : TRS_TABLE)
        cases.push_back(
            {"a TRS row", Matrix4x4::TRS(row.position, Quaternion::Euler(row.euler), row.scale)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The equalities below are about the affine path, so a case that is not affine stops the
        // test here.
        ASSERT_TRUE(c.matrix.IsAffine());
        EXPECT_EQ(c.matrix.Inverse(), c.matrix.InverseAffine());
        // Both orders of each pair come up, and each matrix times itself, because matrix products
        // depend on order.
        for (const Case& other : cases) {
            EXPECT_EQ(c.matrix * other.matrix, Matrix4x4::MultiplyAffine(c.matrix, other.matrix))
                << "times " << other.name;
        }
    }
}

TEST(Matrix4x4Test, AffineInverseOfOtherMatricesIsTheGeneralOne) {
    Matrix4x4 projective = Matrix4x4::Identity();
    projective.SetRow(0, {2, 0, 1, 0});
    projective.SetRow(2, {1, 0, 4, -2});
    projective.SetRow(3, {0, 0, 1, 1});
    const Matrix4x4 affine = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 30), {2, 1, 1});
    struct Case {
        const char* name;
        Matrix4x4 matrix;
        Matrix4x4 expected;
    };
    // The expected identity doubles as the mark for "no inverse", so a case whose true inverse is
    // the identity would not fit this table. In the last case the inverse would need 1 / 1e-39 =
    // 1e39, above the largest float of about 3.4e38.
    const Case cases[] = {
        {"projective", projective, projective.Inverse()},
        {"flat scale (singular)", Matrix4x4::Scale({1, 0, 1}), Matrix4x4::Identity()},
        {"a zero matrix", Matrix4x4::Zero(), Matrix4x4::Identity()},
        {"an inverse past the float range", Matrix4x4::Scale({1e-39f, 1, 1}),
         Matrix4x4::Identity()},
    };
    // Differs from the identity and from each expected inverse, so a failed call that still writes
    // to its out-parameter is noticed.
    const Matrix4x4 untouched = Matrix4x4::Translate({9, 9, 9});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.matrix.InverseAffine());
        // Where there is no inverse the out-parameter keeps what it held.
        Matrix4x4 out = untouched;
        const bool inverted = c.matrix.TryInverseAffine(out);
        EXPECT_EQ(inverted, c.expected != Matrix4x4::Identity());
        EXPECT_EQ(out, inverted ? c.expected : untouched);
        // MultiplyAffine must give the full product even when one operand is not affine, whichever
        // side it is on.
        EXPECT_EQ(c.matrix * affine, Matrix4x4::MultiplyAffine(c.matrix, affine));
        EXPECT_EQ(affine * c.matrix, Matrix4x4::MultiplyAffine(affine, c.matrix));
    }
}

TEST(Matrix4x4Test, DeterminantAndTranspose) {
    EXPECT_FLOAT_EQ(24.0f, Matrix4x4::Scale({2, 3, 4}).Determinant());
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1});
    // Rotation keeps volume and translation does not enter the determinant, so a unit scale leaves
    // 1.
    EXPECT_NEAR(1.0f, trs.Determinant(), 1e-5f);
    const Matrix4x4 transposed = trs.Transpose();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(trs.GetRow(i), transposed.GetColumn(i));
    }
}

TEST(Matrix4x4Test, MultiplyVectorIgnoresTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS({10, 20, 30}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
    // The doubled right vector (2, 0, 0) turns 90 degrees about z into (0, 2, 0). As a point it
    // also gains the translation, which gives (10, 22, 30).
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Right()), {0, 2, 0}, 1e-5f));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Right()), {10, 22, 30}, 1e-5f));
}

TEST(Matrix4x4Test, RowAndColumnAccessIsCheckedAndRowMajor) {
    // The translation sits in the last column, so m[row][column] finds its x at m[0][3].
    const Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(Vector4(7, 8, 9, 1), m.GetColumn(3));
    EXPECT_EQ(Vector4(1, 0, 0, 7), m.GetRow(0));
    EXPECT_FLOAT_EQ(7.0f, m.m[0][3]);
    EXPECT_THROW(m.GetColumn(4), IndexOutOfRangeException);
    EXPECT_THROW(m.GetRow(-1), IndexOutOfRangeException);
    // The setter needs a matrix that is not const, hence the copy.
    Matrix4x4 copy = m;
    EXPECT_THROW(copy.SetColumn(4, Vector4::Zero()), IndexOutOfRangeException);
}

}  // namespace
}  // namespace engine
