/*
 * Pins down the conventions and edge cases of Quaternion: degrees, a left-handed space with y up,
 * and Euler angles applied in the order z, x, y. Most checks compare rotations through Near or
 * through a rotated vector instead of by raw components, because q and -q are the same rotation.
 * Euler conversion is tested as a round trip over a table, while interpolation, inversion and
 * direction mapping use small hand-worked cases. Degenerate input, such as a zero quaternion or a
 * zero axis, must give the identity.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using solvane::testing::Near;

struct EulerRow {
    Vector3 input;
    // True when the input already is the canonical decomposition (pitch within +-90
    // and not at the pole), so the angles themselves must come back, not just the rotation.
    bool canonical;
};

// Inputs may lie outside [0, 360): (45, 735, -720) has to come back as about (45, 15, 0). A row
// marked false is checked for its rotation only.
const EulerRow EULER_TABLE[] = {
    {{0, 0, 0}, true},          {{30, 0, 0}, true},        {{0, 45, 0}, true},
    {{0, 0, 60}, true},         {{10, 20, 30}, true},      {{-30, 200, -45}, true},
    {{89, 179, 359}, true},     {{-89.5f, 12, 300}, true}, {{45, 720 + 15, -720}, true},
    {{120, 30, 40}, false},     {{200, 10, 10}, false},    {{270, 0, 0}, true},
    {{90, 0, 0}, false},        {{90, 35, 20}, false},     {{-90, 70, 15}, false},
    {{89.999f, 50, 80}, false}, {{180, 180, 180}, false},
};

TEST(QuaternionTest, EulerRoundTripReproducesRotationAndCanonicalAngles) {
    for (const EulerRow& row : EULER_TABLE) {
        SCOPED_TRACE(solvane::testing::Describe(row.input));
        const Quaternion q = Quaternion::Euler(row.input);
        const Vector3 angles = q.EulerAngles();
        // Each angle lies in the half-open range, so a full turn must be reported as 0 and never
        // as 360.
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // This holds for rows that are not canonical too. (120, 30, 40), for instance, is the same
        // rotation as (60, 210, 220), so different angles may come back but the rotation may not
        // change.
        EXPECT_TRUE(Near(Quaternion::Euler(angles), q, 2e-6f));
        if (row.canonical) {
            // DeltaAngle compares around the circle, so an input of -30 matches a result of 330.
            EXPECT_NEAR(0.0f, Mathf::DeltaAngle(row.input.x, angles.x), 1e-3f);
            EXPECT_NEAR(0.0f, Mathf::DeltaAngle(row.input.y, angles.y), 1e-3f);
            EXPECT_NEAR(0.0f, Mathf::DeltaAngle(row.input.z, angles.z), 1e-3f);
        }
    }
}

TEST(QuaternionTest, SingleAxisRotationsFollowLeftHandedYUpConvention) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up(), 1e-5f));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3::Right(),
                     Vector3::Up(), 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down(), 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right(), 1e-5f));
    // Axis length must not matter.
    EXPECT_TRUE(
        Near(Quaternion::AngleAxis(180, {0, 0, 5}) * Vector3::Right(), Vector3::Left(), 1e-5f));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // Z first turns right into up, X then turns up into forward. The other order would
    // leave right unchanged by X and end at up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward(), 1e-5f));

    const Vector3 angles(25, -40, 70);
    // The right operand acts first, so reading the product from right to left gives z, x, y.
    const Quaternion composed = Quaternion::AngleAxis(angles.y, Vector3::Up()) *
                                Quaternion::AngleAxis(angles.x, Vector3::Right()) *
                                Quaternion::AngleAxis(angles.z, Vector3::Forward());
    EXPECT_TRUE(Near(Quaternion::Euler(angles), composed, 1e-5f));
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10, 80, -30);
    const Quaternion b = Quaternion::AngleAxis(55, {1, 2, 3});
    const Vector3 v(0.3f, -2, 5);
    // Rotating by the product must equal rotating by b and then by a, the rule that lets parent
    // and child rotations be multiplied.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
}

TEST(QuaternionTest, InverseUndoesRotationAndHandlesDegenerateInput) {
    const Quaternion q = Quaternion::Euler(33, 144, -71);
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near(q.Inverse() * (q * v), v, 1e-5f));
    EXPECT_TRUE(Near(q * q.Inverse(), Quaternion::Identity(), 1e-5f));
    // A non-unit quaternion still inverts exactly.
    const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    // The squared length of scaled is 4, so its conjugate alone would give w = 4 in this product.
    // The inverse has to divide by the squared length as well.
    EXPECT_TRUE(Near(scaled * scaled.Inverse(), Quaternion::Identity(), 1e-5f));

    // Neither a zero quaternion nor a zero axis has a direction, and normalizing one would divide
    // by zero.
    const Quaternion zero(0, 0, 0, 0);
    EXPECT_EQ(Quaternion::Identity(), zero.Inverse());
    EXPECT_EQ(Quaternion::Identity(), zero.Normalized());
    EXPECT_EQ(Quaternion::Identity(), Quaternion::AngleAxis(45, Vector3::Zero()));
}

// The smallest angle here is 0.01 degrees. The cosine of its half differs from 1 by about 4e-9,
// less than a float can show next to 1, so Angle needs another route for small values.
TEST(QuaternionTest, AngleIsSignIndependentAndPreciseForSmallAngles) {
    const Quaternion q = Quaternion::AngleAxis(30, {1, 1, 0});
    EXPECT_NEAR(30.0f, Quaternion::Angle(Quaternion::Identity(), q), 1e-4f);
    EXPECT_NEAR(0.0f, Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 1e-4f);
    EXPECT_NEAR(180.0f, Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 180, 0)),
                1e-3f);
    // acos of the dot product would report 0 here.
    EXPECT_NEAR(0.01f, Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, Vector3::Up())),
                1e-4f);
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShortArcAndClampT) {
    const Quaternion start = Quaternion::Identity();
    const Quaternion end = Quaternion::Euler(0, 90, 0);
    // The same rotation as end, but its dot product with start is about -0.71 instead of 0.71.
    // Interpolating without flipping the sign would go the long way round.
    const Quaternion negatedEnd(-end.x, -end.y, -end.z, -end.w);
    const Quaternion halfway = Quaternion::Euler(0, 45, 0);

    EXPECT_TRUE(Near(Quaternion::Slerp(start, end, 0.5f), halfway, 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Slerp(start, negatedEnd, 0.5f), halfway, 1e-5f));
    // At t = 0.5 the middle of the chord points the same way as the middle of the arc, so Lerp can
    // share Slerp's expected value. At other values of t inside the range the two would differ.
    EXPECT_TRUE(Near(Quaternion::Lerp(start, negatedEnd, 0.5f), halfway, 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Slerp(start, end, 1 / 3.0f), Quaternion::Euler(0, 30, 0), 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Slerp(start, end, 2.0f), end, 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Lerp(start, end, -1.0f), start, 1e-5f));
    // Without the clamp, t = 1.5 carries on past the end: 1.5 * 90 = 135 degrees.
    EXPECT_TRUE(
        Near(Quaternion::SlerpUnclamped(start, end, 1.5f), Quaternion::Euler(0, 135, 0), 1e-5f));
}

TEST(QuaternionTest, FromToRotationMapsDirections) {
    // Opposite directions have a zero cross product, so it yields no axis and one must be chosen
    // another way. The last pair is parallel with different lengths and needs no turn.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{1, 2, 3}, {-3, 0.5f, 2}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{1, 0, 0}, {-1, 0, 0}},
                                {{0, 2, 0}, {0, 7, 0}}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(solvane::testing::Describe(pair[0]) + " -> " +
                     solvane::testing::Describe(pair[1]));
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        // A rotation keeps length, so both sides are normalized. Only the mapped direction is
        // checked, which leaves the choice of axis open for opposite pairs.
        EXPECT_TRUE(Near(q * pair[0].Normalized(), pair[1].Normalized(), 1e-5f));
    }
}

}  // namespace
}  // namespace engine
