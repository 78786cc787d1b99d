/*
 * Pins down the geometry helpers with tables of literal inputs and expected results, looped over
 * inside each test. Results that must come out bit for bit are compared with EXPECT_EQ, while
 * points that pass through divisions or trigonometry get a tolerance. Two tests lean on shared
 * engine state: scripted random draws are queued before the call that consumes them, and a log
 * capture is opened before the call that should warn. Several cases record conventions that
 * callers depend on, such as clockwise winding, a closed hull and what a zero normal means.
 */
#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/foundation/maths/ScriptedRandom.h"
#include "tests/support/Near.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using KeloUtilities::Geometry::Geometry;
using KeloUtilities::Geometry::Ray;
using solvane::testing::ScriptedRandom;

using solvane::testing::Near;

TEST(GeometryTest, NormaliseAngleDegreesLandsInOneTurn) {
    const struct {
        float angle;
        float expected;
    } cases[] =
        {
            {-30.0f, 330.0f}, {720.0f, 0.0f},  {360.0f, 0.0f},      {0.0f, 0.0f},
            {359.5f, 359.5f}, {-360.0f, 0.0f}, {-720.25f, 359.75f}, {1000.5f, 280.5f},
            {-1e-6f, 0.0f},  // just below zero rounds up to a whole turn, which is 0 again
        };
    // Exact comparison works because whole turns of 360 are added or taken away without rounding
    // in these cases: -720.25 + 3 * 360 = 359.75 and 1000.5 - 2 * 360 = 280.5. The upper bound is
    // exclusive, so 360 and 720 both give 0.
    for (const auto& c : cases)
        EXPECT_EQ(Geometry::NormaliseAngleDegrees(c.angle), c.expected) << c.angle;
}

TEST(GeometryTest, NormaliseAngleRadiansUsesTheFloatTurn) {
    // The float nearest to two pi. The expected values below are worked out in float from this
    // same constant, so a turn taken in double precision could differ in the last bit and fail the
    // exact comparison.
    const float turn = 6.2831855f;
    EXPECT_EQ(Geometry::NormaliseAngleRadians(-1.0f), turn - 1.0f);
    EXPECT_EQ(Geometry::NormaliseAngleRadians(7.0f), 7.0f - turn);
    EXPECT_EQ(Geometry::NormaliseAngleRadians(turn), 0.0f);
    EXPECT_EQ(Geometry::NormaliseAngleRadians(3.0f), 3.0f);
}

TEST(GeometryTest, HugeAnglesEndAndNonFiniteAnglesAreRefused) {
    // One turn is below the resolution of these floats: stepping would never end.
    for (const float angle : {1e20f, -3e12f, std::numeric_limits<float>::max()}) {
        // Only the range is checked here. At this size neighbouring floats lie many turns apart,
        // so what matters is that the call returns and that the result stays in the half-open
        // turn.
        const float degrees = Geometry::NormaliseAngleDegrees(angle);
        EXPECT_GE(degrees, 0.0f);
        EXPECT_LT(degrees, 360.0f);
        const float radians = Geometry::NormaliseAngleRadians(angle);
        EXPECT_GE(radians, 0.0f);
        EXPECT_LT(radians, 6.2831855f);
    }
    for (const float angle :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        // Infinity and NaN have no place within a turn, so both functions throw instead of handing
        // a NaN on to the caller.
        EXPECT_THROW(Geometry::NormaliseAngleDegrees(angle), engine::ArgumentOutOfRangeException);
        EXPECT_THROW(Geometry::NormaliseAngleRadians(angle), engine::ArgumentOutOfRangeException);
    }
}

TEST(GeometryTest, IntersectRayWithPlane) {
    const struct {
        Ray ray;
        Vector3 planePoint;
        Vector3 planeNormal;
        Vector3 expected;
    } cases[] = {
        // A zero normal stands for the horizontal plane through the point.
        {Ray({1, 5, 2}, {0, -2, 0}), {7, 1, -3}, {0, 0, 0}, {1, 1, 2}},
        {Ray({0, 0, 0}, {1, 1, 0}), {0, 2, 0}, {0, 0, 0}, {2, 2, 0}},
        {Ray({0, 0, 0}, {1, 1, 1}), {3, 0, 0}, {2, 0, 0}, {3, 3, 3}},
        // A plane behind the origin is met all the same.
        {Ray({0, 5, 0}, {0, 1, 0}), {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
        // A normal shorter than 1e-5 counts as zero.
        {Ray({0, 4, 0}, {1, -1, 0}), {0, 0, 0}, {1e-6f, 0, 0}, {4, 0, 0}},
    };
    // The hit does not depend on the length of the direction or of the normal: from (1, 5, 2)
    // along (0, -2, 0) the plane y = 1 is met at (1, 1, 2). In the last case a normal of 1e-6
    // along x, if taken at its word, would give the plane x = 0 and a hit at the origin of the
    // ray, (0, 4, 0). The expected (4, 0, 0) shows that y = 0 was used.
    for (const auto& c : cases) {
        Vector3 hit;
        EXPECT_TRUE(Geometry::IntersectRayWithPlane(hit, c.ray, c.planePoint, c.planeNormal));
        EXPECT_TRUE(Near(hit, c.expected, 1e-5f));
    }
    // Leaving the normal out gives the horizontal plane through the point, the same as passing a
    // zero normal.
    Vector3 hit{};
    EXPECT_TRUE(Geometry::IntersectRayWithPlane(hit, Ray({1, 5, 2}, {0, -1, 0}), {0, 1, 0}));
    EXPECT_TRUE(Near(hit, {1, 1, 2}, 1e-5f));
}

TEST(GeometryTest, ARayParallelToThePlaneMissesIt) {
    // Starts away from zero, so the last check proves that a miss overwrites the output with zero
    // and does not leave the caller's old value in it.
    Vector3 hit{9, 9, 9};
    EXPECT_FALSE(Geometry::IntersectRayWithPlane(hit, Ray({0, 3, 0}, {1, 0, 1}), {0, 0, 0}));
    EXPECT_EQ(hit, Vector3::Zero());
}

TEST(GeometryTest, RandomOnXZCircleTurnsWithItsOneDraw) {
    // The draw is read as a fraction of a turn, and the point is (cos, 0, sin) of that angle. A
    // quarter of ONE gives 90 degrees and so (0, 0, 1); ONE itself is a full turn and comes back
    // to (1, 0, 0).
    const struct {
        std::uint32_t draw;
        Vector3 expected;
    } cases[] = {
        {0, {1, 0, 0}},
        {ScriptedRandom::ONE / 4, {0, 0, 1}},
        {ScriptedRandom::HALF, {-1, 0, 0}},
        {ScriptedRandom::ONE, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // The second value is a marker. If the function drew twice it would swallow 0x55, and the
        // NextUInt below would return something else.
        ScriptedRandom::NextDraws({c.draw, 0x55u});
        EXPECT_TRUE(Near(Geometry::RandomOnXZCircle(), c.expected, 1e-5f));
        EXPECT_EQ(engine::Random::NextUInt(), 0x55u) << "exactly one draw";
    }
}

TEST(GeometryTest, FindClosestPointInLineToPoint) {
    // The point is projected on the line and the result is clamped to the segment. For (4, 0)
    // against (0, 0)-(4, 4) the fraction is 16 / 32 = 0.5, giving (2, 2). The last two rows
    // straddle the limit for a degenerate segment: 0.03 squared is 0.0009 and falls back to a,
    // while 0.0317 squared is about 0.001005 and is still treated as a segment, so the far point
    // (5, 5) clamps to b.
    const struct {
        Vector2 a, b, p, expected;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, {5, 0}},
        {{0, 0}, {10, 0}, {-2, 1}, {0, 0}},    // before a
        {{0, 0}, {10, 0}, {12, -1}, {10, 0}},  // past b
        {{0, 0}, {10, 0}, {0, 5}, {0, 0}},
        {{0, 0}, {4, 4}, {4, 0}, {2, 2}},
        // a and b closer than about 0.0316 stand for the point a.
        {{1, 1}, {1.03f, 1}, {5, 5}, {1, 1}},
        {{1, 1}, {1.0317f, 1}, {5, 5}, {1.0317f, 1}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Vector2::ApproximatelyEqual(
            Geometry::FindClosestPointInLineToPoint(c.a, c.b, c.p), c.expected))
            << c.p.x << ", " << c.p.y;
}

TEST(GeometryTest, IsPointInConvexPolygonCountsItsEdges) {
    // The winding is part of the contract: inside means not being on the outer side of an edge
    // when the corners are listed clockwise. Points on an edge or a corner count as inside.
    const std::vector<Vector2> clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const struct {
        Vector2 p;
        bool inside;
    } cases[] = {
        {{0.5f, 0.5f}, true},  {{0, 0.5f}, true},      {{1, 1}, true},
        {{1.5f, 0.5f}, false}, {{-0.1f, 0.5f}, false}, {{0.5f, 1.01f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Geometry::IsPointInConvexPolygon(clockwise, c.p), c.inside)
            << c.p.x << ", " << c.p.y;
    // With the order reversed, even the centre lies on the wrong side of the edges, so callers
    // must pass clockwise corners.
    const std::vector<Vector2> counterClockwise(clockwise.rbegin(), clockwise.rend());
    EXPECT_FALSE(Geometry::IsPointInConvexPolygon(counterClockwise, {0.5f, 0.5f}));
    // An empty polygon has no edge that could reject a point, so any point counts as inside.
    EXPECT_TRUE(Geometry::IsPointInConvexPolygon({}, {100, -100}));
}

TEST(GeometryTest, DirectionOfPointToLineIsPositiveOnTheLeft) {
    EXPECT_GT(Geometry::DirectionOfPointToLIne({0, 0}, {1, 0}, {0.5f, 1}), 0.0f);
    EXPECT_LT(Geometry::DirectionOfPointToLIne({0, 0}, {1, 0}, {0.5f, -1}), 0.0f);
    EXPECT_EQ(Geometry::DirectionOfPointToLIne({0, 0}, {1, 0}, {5, 0}), 0.0f);
    // The value is the plain cross product, 2 * 4 - 1 * 3 = 5, and is not divided by the length of
    // the line. Only its sign tells the side; it is not a distance.
    EXPECT_EQ(Geometry::DirectionOfPointToLIne({0, 0}, {2, 1}, {3, 4}), 5.0f);
}

TEST(GeometryTest, ConvexHullWrapsClockwiseFromTheLeftmostPoint) {
    using Points = std::vector<Vector2>;
    // From four points on, the hull is closed: the starting point is repeated at the end, so four
    // corners give five entries. Inputs that are returned as they are do not get this closing
    // point.
    const struct {
        Points points;
        Points hull;
    } cases[] = {
        // Fewer than four points come back as they are.
        {{{3, 3}, {0, 0}, {1, 5}}, {{3, 3}, {0, 0}, {1, 5}}},
        {{}, {}},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        // Two points share the smallest x: the first listed starts.
        {{{0, 1}, {2, 2}, {0, 0}, {2, 0}, {1, 1}}, {{0, 1}, {2, 2}, {2, 0}, {0, 0}, {0, 1}}},
        // A point on an edge does not block the edge's far end.
        {{{0, 0}, {0, 2}, {2, 2}, {2, 0}, {1, 0}}, {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        const Points hull = Geometry::GetConvexHullOfPoints(c.points);
        // Stops the test on a size mismatch, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(hull.size(), c.hull.size());
        for (std::size_t i = 0; i < hull.size(); ++i)
            EXPECT_EQ(hull[i], c.hull[i]) << i;
    }
}

TEST(GeometryTest, ConvexHullThatGetsStuckWarnsAndGivesWhatItFound) {
    // Nearly collinear points: float rounding leaves every remaining candidate blocked.
    const std::vector<Vector2> points{
        {845.1871337890625f, 668.4940185546875f},     {810.151611328125f, 640.8807373046875f},
        {333.94256591796875f, 265.55621337890625f},   {-475.0322265625f, -372.0378723144531f},
        {-24.624361038208008f, -17.048585891723633f}, {281.8155822753906f, 224.4722900390625f}};
    // Must exist before the hull is computed, or the warning would be logged with nothing there to
    // record it.
    engine::ScopedLogCapture capture;
    const std::vector<Vector2> hull = Geometry::GetConvexHullOfPoints(points);
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Warning, "Couldn't find valid next point in hull"));
    // An assertion that ends the test, because front() and back() on an empty vector are
    // undefined.
    ASSERT_FALSE(hull.empty());
    // points[3] has the smallest x, about -475.03, so wrapping starts there even when it cannot
    // finish.
    EXPECT_EQ(hull.front(), points[3]);
    EXPECT_NE(hull.back(), hull.front()) << "a stuck hull is not closed";
}

}  // namespace
