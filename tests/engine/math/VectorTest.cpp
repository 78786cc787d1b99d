/*
 * Checks vector arithmetic on small inputs whose results can be worked out by hand. Equality is
 * used where the result should come out without rounding, and Near or a tolerance where a square
 * root or an angle is involved. Clamping, zero-length vectors and exact arrival at a target get
 * cases of their own.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using solvane::testing::Near;

TEST(VectorTest, CrossOfRightAndUpIsForward) {
    // Swapping the operands flips the sign, so this pair fixes the handedness of the cross
    // product.
    EXPECT_EQ(Vector3::Forward(), Vector3::Cross(Vector3::Right(), Vector3::Up()));
    EXPECT_EQ(Vector3::Back(), Vector3::Cross(Vector3::Up(), Vector3::Right()));
    EXPECT_FLOAT_EQ(32.0f, Vector3::Dot({1, 2, 3}, {4, 5, 6}));
}

TEST(VectorTest, NormalizedReturnsZeroForTinyVectors) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}, 1e-5f));
    // A length of 1e-6 counts as zero, while the vector of about 2.2e-3 below must still reach
    // unit length.
    EXPECT_EQ(Vector3::Zero(), Vector3(1e-6f, 0, 0).Normalized());
    EXPECT_EQ(Vector2::Zero(), Vector2(0, 0).Normalized());
    EXPECT_NEAR(1.0f, Vector2(1e-3f, 2e-3f).Normalized().Magnitude(), 1e-6f);
}

TEST(VectorTest, MoveTowardsNeverOvershoots) {
    const Vector3 from(0, 0, 0);
    const Vector3 to(3, 4, 0);
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
    EXPECT_TRUE(Near(Vector3::MoveTowards(from, to, 1), {0.6f, 0.8f, 0}, 1e-5f));
    // A step equal to or beyond the distance must land on the target itself, with no rounding left
    // over. Starting at the target must not divide by the zero distance.
    EXPECT_EQ(to, Vector3::MoveTowards(from, to, 5));
    EXPECT_EQ(to, Vector3::MoveTowards(from, to, 50));
    EXPECT_EQ(to, Vector3::MoveTowards(to, to, 1));
    EXPECT_EQ(Vector2(3, 4), Vector2::MoveTowards({0, 0}, {3, 4}, 7));
    EXPECT_EQ(Vector2(0, 1), Vector2::MoveTowards({0, 0}, {0, 4}, 1));
}

TEST(VectorTest, LerpClampsUnlessUnclamped) {
    const Vector3 a(0, 10, -2);
    const Vector3 b(4, 20, 2);
    EXPECT_EQ(Vector3(2, 15, 0), Vector3::Lerp(a, b, 0.5f));
    EXPECT_EQ(b, Vector3::Lerp(a, b, 1.5f));
    EXPECT_EQ(a, Vector3::Lerp(a, b, -1));
    // Each component runs on past b: 0 + 4 * 1.5 = 6, 10 + 10 * 1.5 = 25 and -2 + 4 * 1.5 = 4.
    EXPECT_EQ(Vector3(6, 25, 4), Vector3::LerpUnclamped(a, b, 1.5f));
    EXPECT_EQ(Vector2(4, 20), Vector2::Lerp({0, 10}, {4, 20}, 9));
}

TEST(VectorTest, AnglesInDegrees) {
    EXPECT_NEAR(90.0f, Vector3::Angle(Vector3::Right(), Vector3::Up()), 1e-4f);
    EXPECT_NEAR(180.0f, Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 1e-4f);
    EXPECT_NEAR(0.0f, Vector3::Angle({1, 1, 1}, {2, 2, 2}), 1e-3f);
    // A zero vector has no direction, and the answer is 0 rather than NaN.
    EXPECT_NEAR(0.0f, Vector3::Angle(Vector3::Zero(), Vector3::Up()), 1e-6f);
    EXPECT_NEAR(45.0f, Vector2::Angle({1, 0}, {1, -1}), 1e-4f);
    // Counterclockwise is positive, so the turn from x down to (1, -1) is negative, while the
    // unsigned Angle gives 45.
    EXPECT_NEAR(-45.0f, Vector2::SignedAngle({1, 0}, {1, -1}), 1e-4f);
    EXPECT_NEAR(135.0f, Vector2::SignedAngle({1, 0}, {-1, 1}), 1e-4f);
    // A quarter turn counterclockwise: (x, y) becomes (-y, x).
    EXPECT_EQ(Vector2(-2, 1), Vector2::Perpendicular({1, 2}));
}

TEST(VectorTest, ComponentWiseHelpersAndConversions) {
    EXPECT_EQ(Vector3(2, -6, 0), Vector3::Scale({1, 2, 3}, {2, -3, 0}));
    EXPECT_EQ(Vector3(1, -3, 0), Vector3::Min({1, 2, 0}, {2, -3, 5}));
    EXPECT_EQ(Vector3(2, 2, 5), Vector3::Max({1, 2, 0}, {2, -3, 5}));
    EXPECT_EQ(Vector3(1, 2, 7), Vector2(1, 2).ToVector3(7));
    EXPECT_EQ(Vector2(1, 2), Vector3(1, 2, 3).XY());
    EXPECT_EQ(Vector3(1, 2, 3), Vector4(Vector3(1, 2, 3), 9).XYZ());
    EXPECT_FLOAT_EQ(5.0f, Vector3::Distance({1, 1, 1}, {4, 5, 1}));
    // A difference of about 1e-6 passes and one of 1e-4 fails, which brackets the default
    // tolerance.
    EXPECT_TRUE(Vector3::ApproximatelyEqual({1, 2, 3}, {1.000001f, 2, 3}));
    EXPECT_FALSE(Vector3::ApproximatelyEqual({1, 2, 3}, {1.0001f, 2, 3}));
}

}  // namespace
}  // namespace engine
