/*
 * Checks the scalar math helpers, mainly at the edges where float code goes wrong: ties, overflow,
 * NaN, infinities, zero lengths and angle wrap. Rounding, approximate equality, wrapping and
 * powers of two are driven by tables, with a trace naming the failing row. The other tests state
 * single cases directly.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();

struct RoundRow {
    float value;
    int round;
    int floor;
    int ceil;
};

const RoundRow ROUND_TABLE[] = {
    {0.5f, 0, 0, 1},
    {1.5f, 2, 1, 2},
    {2.5f, 2, 2, 3},
    {3.5f, 4, 3, 4},
    {-0.5f, 0, -1, 0},
    {-1.5f, -2, -2, -1},
    {-2.5f, -2, -3, -2},
    {2.4999998f, 2, 2, 3},
    {2.5000002f, 3, 2, 3},
    {-7.0f, -7, -7, -7},
    {8388609.0f, 8388609, 8388609, 8388609},
    {2147483520.0f, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
    {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},
    {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
    {3e9f, INT_MAX, INT_MAX, INT_MAX},
    {-3e9f, INT_MIN, INT_MIN, INT_MIN},
    {1e38f, INT_MAX, INT_MAX, INT_MAX},
    {Mathf::INFINITY_F, INT_MAX, INT_MAX, INT_MAX},
    {-Mathf::INFINITY_F, INT_MIN, INT_MIN, INT_MIN},
    {NAN_F, 0, 0, 0},
};

TEST(MathfTest, IntegerRoundingIsHalfEvenAndSaturating) {
    for (const RoundRow& row : ROUND_TABLE) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(row.round, Mathf::RoundToInt(row.value));
        EXPECT_EQ(row.floor, Mathf::FloorToInt(row.value));
        EXPECT_EQ(row.ceil, Mathf::CeilToInt(row.value));
    }
}

TEST(MathfTest, RoundKeepsFloatsAndRoundsHalfToEven) {
    EXPECT_EQ(2.0f, Mathf::Round(2.5f));
    EXPECT_EQ(-4.0f, Mathf::Round(-3.5f));
    EXPECT_EQ(1.0f, Mathf::Round(0.75f));
    // Far beyond the int range, so Round can't go through an int on the way.
    EXPECT_EQ(1e20f, Mathf::Round(1e20f));
    EXPECT_EQ(Mathf::INFINITY_F, Mathf::Round(Mathf::INFINITY_F));
    EXPECT_TRUE(std::isnan(Mathf::Round(NAN_F)));
}

struct ApproxRow {
    float a;
    float b;
    bool expected;
};

// The last rows cover special values: NaN equals nothing, itself included, and an infinity must
// not make the relative tolerance accept a finite number.
const ApproxRow APPROX_TABLE[] = {
    {1.0f, 1.0f, true},
    {1.0f, 1.0000001f, true},
    {1.0f, 1.00001f, false},
    {1e6f, 1e6f + 0.5f, true},  // relative tolerance grows with magnitude
    {1e6f, 1e6f + 2.0f, false},
    {0.0f, 0.0f, true},
    {0.0f, 1e-45f, true},  // within eight denormal steps
    {0.0f, 1e-40f, false},
    {0.0f, 1e-7f, false},  // no absolute slack near zero
    {-1.0f, 1.0f, false},
    {-5.0f, -5.000001f, true},
    {NAN_F, NAN_F, false},
    {Mathf::INFINITY_F, 1.0f, false},
};

TEST(MathfTest, ApproximatelyUsesRelativeToleranceWithTinyFloor) {
    for (const ApproxRow& row : APPROX_TABLE) {
        SCOPED_TRACE(::testing::Message() << row.a << " vs " << row.b);
        EXPECT_EQ(row.expected, Mathf::Approximately(row.a, row.b));
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(row.expected, Mathf::Approximately(row.b, row.a));
    }
}

TEST(MathfTest, InterpolationClampsAndHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(15.0f, Mathf::Lerp(10, 20, 0.5f));
    EXPECT_FLOAT_EQ(20.0f, Mathf::Lerp(10, 20, 3));
    EXPECT_FLOAT_EQ(40.0f, Mathf::LerpUnclamped(10, 20, 3));
    EXPECT_FLOAT_EQ(0.25f, Mathf::InverseLerp(10, 20, 12.5f));
    EXPECT_FLOAT_EQ(1.0f, Mathf::InverseLerp(10, 20, 99));
    // Reversed ends work too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(0.75f, Mathf::InverseLerp(20, 10, 12.5f));
    // Equal ends would divide zero by zero, so the result is defined as 0.
    EXPECT_FLOAT_EQ(0.0f, Mathf::InverseLerp(5, 5, 5));
    EXPECT_FLOAT_EQ(0.5f, Mathf::SmoothStep(0, 1, 0.5f));
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(0.15625f, Mathf::SmoothStep(0, 1, 0.25f));
    EXPECT_FLOAT_EQ(10.0f, Mathf::SmoothStep(0, 10, 2));
    EXPECT_FLOAT_EQ(3.0f, Mathf::MoveTowards(1, 10, 2));
    // The step of 2 is longer than the distance of 1, so it stops at the target rather than
    // passing it.
    EXPECT_FLOAT_EQ(10.0f, Mathf::MoveTowards(9, 10, 2));
    EXPECT_FLOAT_EQ(-1.0f, Mathf::MoveTowards(1, -10, 2));
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    EXPECT_EQ(1.0f, Mathf::Sign(3.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(-0.001f));
}

TEST(MathfTest, ClampAndAbsOverloads) {
    EXPECT_EQ(5, Mathf::Clamp(9, 0, 5));
    EXPECT_EQ(0, Mathf::Clamp(-9, 0, 5));
    EXPECT_FLOAT_EQ(0.5f, Mathf::Clamp(0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(1.0f, Mathf::Clamp01(7.0f));
    // The true result, 2^31, doesn't fit in an int, so it saturates.
    EXPECT_EQ(INT_MAX, Mathf::Abs(INT_MIN));
    EXPECT_EQ(4, Mathf::Abs(-4));
}

struct WrapRow {
    float t;
    float length;
    float repeat;
    float pingPong;
};

// Repeat stays at or above zero for negative input: -1 in 3 gives 2. PingPong climbs to the length
// and comes back, so 4 in 3 gives 3 - 1 = 2. A zero or negative length gives 0 for both.
const WrapRow WRAP_TABLE[] = {
    {0.0f, 3.0f, 0.0f, 0.0f}, {2.5f, 3.0f, 2.5f, 2.5f},  {4.0f, 3.0f, 1.0f, 2.0f},
    {7.0f, 3.0f, 1.0f, 1.0f}, {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
    {6.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f},  {1.0f, -2.0f, 0.0f, 0.0f},
};

TEST(MathfTest, RepeatAndPingPong) {
    for (const WrapRow& row : WRAP_TABLE) {
        SCOPED_TRACE(::testing::Message() << row.t << " in " << row.length);
        EXPECT_FLOAT_EQ(row.repeat, Mathf::Repeat(row.t, row.length));
        EXPECT_FLOAT_EQ(row.pingPong, Mathf::PingPong(row.t, row.length));
    }
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
    EXPECT_FLOAT_EQ(20.0f, Mathf::DeltaAngle(350, 10));
    EXPECT_FLOAT_EQ(-20.0f, Mathf::DeltaAngle(10, 350));
    // Exactly half a turn is ambiguous and comes out positive.
    EXPECT_FLOAT_EQ(180.0f, Mathf::DeltaAngle(0, 180));
    // 270 - 720 = -450, which is -90 after adding a full turn.
    EXPECT_FLOAT_EQ(-90.0f, Mathf::DeltaAngle(720, 270));
    // Interpolation adds the short difference to the start and doesn't wrap the result, so halfway
    // is 360, not 0. At the clamped end it is 370.
    EXPECT_FLOAT_EQ(360.0f, Mathf::LerpAngle(350, 10, 0.5f));
    EXPECT_FLOAT_EQ(370.0f, Mathf::LerpAngle(350, 10, 7));
    EXPECT_FLOAT_EQ(355.0f, Mathf::MoveTowardsAngle(350, 10, 5));
    // When the target is within reach it is returned as given, so this yields 10, not 370.
    EXPECT_FLOAT_EQ(10.0f, Mathf::MoveTowardsAngle(350, 10, 50));
}

TEST(MathfTest, PowersOfTwo) {
    struct Row {
        int value;
        bool isPower;
        int next;
        int closest;
    };
    // Closest picks the nearer power and resolves ties upwards: 5 goes to 4, but 6 lies midway
    // between 4 and 8 and goes to 8. Values of zero or less give 1. Above 2^30 the next power
    // doesn't fit in an int, so both results stay at 2^30.
    const Row rows[] = {
        {-5, false, 1, 1},
        {0, false, 1, 1},
        {1, true, 1, 1},
        {2, true, 2, 2},
        {3, false, 4, 4},
        {5, false, 8, 4},
        {6, false, 8, 8},
        {7, false, 8, 8},
        {1000, false, 1024, 1024},
        {768, false, 1024, 1024},
        {767, false, 1024, 512},
        {1 << 30, true, 1 << 30, 1 << 30},
        {INT_MAX, false, 1 << 30, 1 << 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(row.isPower, Mathf::IsPowerOfTwo(row.value));
        EXPECT_EQ(row.next, Mathf::NextPowerOfTwo(row.value));
        EXPECT_EQ(row.closest, Mathf::ClosestPowerOfTwo(row.value));
    }
}

TEST(MathfTest, Constants) {
    EXPECT_FLOAT_EQ(1.0f, 90.0f * Mathf::DEG2RAD / (Mathf::PI / 2));
    EXPECT_FLOAT_EQ(180.0f, Mathf::PI * Mathf::RAD2DEG);
    // This is the smallest positive float, not the gap between 1 and the next float, so it is far
    // too small to serve as a general comparison tolerance.
    EXPECT_EQ(std::numeric_limits<float>::denorm_min(), Mathf::EPSILON);
    EXPECT_TRUE(std::isinf(Mathf::INFINITY_F));
}

}  // namespace
}  // namespace engine
