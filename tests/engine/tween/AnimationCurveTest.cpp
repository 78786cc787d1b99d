/*
 * Checks a curve defined by keys in time: its values between, on and outside the keys, and how
 * keys are sorted, added, removed and refused. A key lists time, value, incoming tangent and
 * outgoing tangent. Each segment uses the outgoing tangent of its left key and the incoming
 * tangent of its right key.
 */
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, HermiteSegmentsFollowValuesAndTangents) {
    // p(s) = h00*p0 + h10*span*m0 + h01*p1 + h11*span*m1 over a span of 2 seconds:
    // at s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    const AnimationCurve curve({{1, 2, 0, 4}, {3, 6, -2, 0}});
    // Time 1.5 is s = (1.5 - 1) / 2 = 0.25, with m0 = 4 and m1 = -2. The four terms are 1.6875,
    // 1.125, 0.9375 and 0.1875, together 3.9375.
    EXPECT_NEAR(curve.Evaluate(1.5f),
                0.84375 * 2 + 0.140625 * 2 * 4 + 0.15625 * 6 + -0.046875 * 2 * -2, 1e-5);
    // The midpoint of a segment: (p0 + p1) / 2 + span * (m0 - m1) / 8.
    EXPECT_NEAR(curve.Evaluate(2.0f), 4 + 2 * (4 - -2) / 8.0, 1e-5);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 6.0f);
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve curve = AnimationCurve::Linear(0.5f, -1, 1.5f, 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), -1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), -1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(99), 3);
    // NaN compares false with every key time, so a plain range check would miss it. It gives the
    // first key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), -1);
}

TEST(AnimationCurveTest, LinearIsStraightAndEaseInOutIsFlatAtItsEnds) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.1f, 0.25f, 0.6f, 0.9f}) {
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6);
        EXPECT_NEAR(ease.Evaluate(t), t * t * (3 - 2 * t), 1e-6);  // smoothstep
    }
    // Smoothstep rises by about 0.0003 here, where a straight line would rise by 0.01.
    EXPECT_LT(ease.Evaluate(0.01f) - ease.Evaluate(0.0f), 0.001f);
}

TEST(AnimationCurveTest, KeysGivenOutOfOrderAreSorted) {
    const AnimationCurve curve({{2, 10}, {0, 0}, {1, 5}});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0);
    EXPECT_FLOAT_EQ(curve.Keys()[2].time, 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 10);
}

TEST(AnimationCurveTest, AnInfiniteTangentMakesAStep) {
    // The infinite outgoing tangent holds the value 1 right up to the next key, where it jumps to
    // 4. The following segment is unaffected: its midpoint is (4 + 0) / 2 = 2.
    const AnimationCurve curve({{0, 1, 0, INF}, {1, 4, 0, 0}, {2, 0, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 4);
    EXPECT_NEAR(curve.Evaluate(1.5f), 2, 1e-6);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve single({{0.5f, 7, 3, 3}});
    EXPECT_FLOAT_EQ(single.Evaluate(0), 7);
    EXPECT_FLOAT_EQ(single.Evaluate(2), 7);
}

TEST(AnimationCurveTest, AddKeyInsertsInOrderAndRefusesATakenTime) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
    // AddKey returns the index the key ended up at, or -1 when the time is taken, in which case
    // the old key keeps its value.
    EXPECT_EQ(curve.AddKey({1, 5}), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
    EXPECT_EQ(curve.AddKey({1, 9}), -1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
    EXPECT_EQ(curve.AddKey({-1, 3}), 0);
    EXPECT_EQ(curve.Length(), 4);

    curve.RemoveKey(0);
    // With the key at -1 gone, the key at 0 is first again and its value is held to the left.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    // Three keys remain, so index 3 is one past the last.
    EXPECT_THROW(curve.RemoveKey(3), ArgumentOutOfRangeException);
    EXPECT_THROW(curve.RemoveKey(-1), ArgumentOutOfRangeException);
}

TEST(AnimationCurveTest, NonFiniteKeysAreRefused) {
    EXPECT_THROW(AnimationCurve({{0, 0}, {std::nanf(""), 1}}), ArgumentException);
    // Only times and values must be finite; a tangent may be infinite, as the step curve shows.
    EXPECT_THROW(AnimationCurve({{0, INF}}), ArgumentException);
    AnimationCurve curve;
    EXPECT_THROW(curve.AddKey({INF, 0}), ArgumentException);
    // The key is refused before it is stored, so the curve stays as it was.
    EXPECT_EQ(curve.Length(), 0);
}

}  // namespace
}  // namespace engine
