/*
 * Fixes the observable behaviour of the integer cell type: hash values, text and JSON forms,
 * conversion from floats, wrapping arithmetic, direction tables and random ranges. Much of it sits
 * at the limits of int, where plain signed arithmetic would overflow. Conversions from float clamp
 * at those limits, while integer operations wrap around. The random tests reseed the shared
 * generator first, so their sequences repeat from run to run.
 */
#include "foundation/grid/IntVector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <unordered_set>

#include "engine/core/Random.h"
#include "foundation/json/JsonSerializer.h"

namespace {

constexpr int MAX = std::numeric_limits<int>::max();
constexpr int MIN = std::numeric_limits<int>::min();

TEST(IntVector2Test, HashCodeIsTheContractValueAndWraps) {
    struct Case {
        IntVector2 cell;
        int hash;
    };
    // The values follow 8993 + 23 * x + y in 32 bits. For (3, 5) that is 8993 + 69 + 5 = 9067, and
    // for (-1, 12) it is 8993 - 23 + 12 = 8982.
    const Case cases[] = {
        {{0, 0}, 8993},
        {{1, 0}, 9016},
        {{0, 23}, 9016},
        {{-1, 12}, 8982},
        {{3, 5}, 9067},
        // 24 * MAX is -24 modulo 2^32.
        {{MAX, MAX}, 8969},
        {{MIN, 0}, MIN + 8993},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.ToString());
        EXPECT_EQ(c.cell.GetHashCode(), c.hash);
        // The int is converted through unsigned, so a negative hash is not sign-extended when it
        // widens to size_t: MIN + 8993 becomes 2147492641.
        EXPECT_EQ(std::hash<IntVector2>{}(c.cell), static_cast<unsigned int>(c.hash));
    }
}

TEST(IntVector2Test, EqualHashDoesNotMeanEqualCells) {
    const IntVector2 a{1, 0};
    const IntVector2 b{0, 23};
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a.Equals(IntVector2{1, 0}));

    // a and b collide, so the set has to fall back on equality to keep them apart. The third entry
    // equals a and is dropped, which leaves two.
    std::unordered_set<IntVector2> cells{a, b, IntVector2{1, 0}};
    EXPECT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells.contains(IntVector2{0, 23}));
}

TEST(IntVector2Test, TextForm) {
    EXPECT_EQ(IntVector2(3, 5).ToString(), "[3, 5]");
    EXPECT_EQ(IntVector2(-1, 12).ToString(), "[-1, 12]");
    EXPECT_EQ(IntVector2(MIN, MAX).ToString(), "[-2147483648, 2147483647]");
}

TEST(IntVector2Test, FloatConstructorRoundsHalfToEven) {
    struct Case {
        float value;
        int rounded;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Ties go to the even neighbour, hence 2.5 to 2 but 3.5 to 4, and the floats next to a tie go
    // to the nearer integer. 0.49999997 is there because adding 0.5 and flooring in float would
    // round the sum up to 1 and give the wrong answer.
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {0.5f, 0},
        {1.5f, 2},
        {0.49999997f, 0},
        {2.5000002f, 3},
        {-2.4999998f, -2},
        {7.0f, 7},
        // Beyond the integer range the result is clamped, and NaN gives 0.
        {nan, 0},
        {inf, MAX},
        {-inf, MIN},
        {1e10f, MAX},
        {-1e10f, MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each component is tested with the other at zero, so a mistake in one cannot hide behind
        // the other.
        EXPECT_EQ(IntVector2(engine::Vector2(c.value, 0.0f)).x, c.rounded);
        EXPECT_EQ(IntVector2(engine::Vector2(0.0f, c.value)).y, c.rounded);
    }
}

TEST(IntVector2Test, ScalarProductTruncatesTowardZero) {
    struct Case {
        float scalar;
        IntVector2 input;
        IntVector2 product;
    };
    // Unlike the constructor from floats, this drops the fraction: 2.5 * 3 = 7.5 gives 7 and -0.5
    // * 3 = -1.5 gives -1, where rounding would give 8 and -2. Products out of range clamp, and
    // NaN gives 0.
    const Case cases[] = {
        {2.5f, {1, 3}, {2, 7}},
        {-0.5f, {3, 1}, {-1, 0}},
        {0.0f, {MAX, MIN}, {0, 0}},
        {1e30f, {1, -1}, {MAX, MIN}},
        {std::numeric_limits<float>::quiet_NaN(), {4, 4}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scalar);
        EXPECT_EQ(c.scalar * c.input, c.product);
    }
}

TEST(IntVector2Test, IntegerArithmeticWrapsIn32Bits) {
    EXPECT_EQ(IntVector2(2, -3) + IntVector2(-2, 3), IntVector2::zero);
    EXPECT_EQ(IntVector2(5, 1) - IntVector2(2, 4), IntVector2(3, -3));
    EXPECT_EQ(IntVector2(MAX, MIN) + IntVector2::one, IntVector2(MIN, MIN + 1));
    EXPECT_EQ(IntVector2(MIN, 0) - IntVector2::one, IntVector2(MAX, -1));
    EXPECT_EQ(3 * IntVector2(2, -4), IntVector2(6, -12));
    // 2 * MAX is 2^32 - 2, which wraps to -2, and 2 * MIN is -2^32, which wraps to 0.
    EXPECT_EQ(2 * IntVector2(MAX, MIN), IntVector2(-2, 0));
}

TEST(IntVector2Test, DirectionTablesRunClockwiseFromTheRight) {
    const std::array<IntVector2, 8> eightWay{
        {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    EXPECT_EQ(IntVector2::Adjacent8WayDirections, eightWay);
    // These are the entries at even positions of the eight-way table, in the same order.
    const std::array<IntVector2, 4> fourWay{{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    EXPECT_EQ(IntVector2::Adjacent4WayDirections, fourWay);

    // Seen on the y-up board each step turns 45 degrees clockwise.
    for (std::size_t i = 0; i < eightWay.size(); ++i) {
        const IntVector2 d = IntVector2::Adjacent8WayDirections[i];
        const double angle = std::atan2(d.y, d.x) * 180.0 / std::numbers::pi;
        const double expected = -45.0 * static_cast<double>(i);
        // atan2 answers between -180 and 180, while the expected angle runs down to -315. For (-1,
        // 1) it gives 135 against -225; the remainder by 360 brings that difference to 0.
        EXPECT_NEAR(std::remainder(angle - expected, 360.0), 0.0, 1e-9) << d;
    }
}

TEST(IntVector2Test, SharedValues) {
    EXPECT_EQ(IntVector2::zero, IntVector2(0, 0));
    EXPECT_EQ(IntVector2::right, IntVector2(1, 0));
    EXPECT_EQ(IntVector2::up, IntVector2(0, 1));
    EXPECT_EQ(IntVector2::one, IntVector2(1, 1));
    EXPECT_EQ(IntVector2::negativeOne, IntVector2(-1, -1));
    EXPECT_EQ(IntVector2::VOID_INDEX, -1);
    EXPECT_EQ(IntVector2(-3, 8).ToVector2(), engine::Vector2(-3.0f, 8.0f));
}

TEST(IntVector2Test, RandomRangeIncludesBothBoundsAndDrawsOnce) {
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(IntVector2(4, 4).RandomRange(), 4);

    // One draw, as an integer range with the upper bound excluded.
    engine::Random::InitState(99);
    // The cell is read as a range from x to y. Its value and the raw draw that follows are kept,
    // then compared with a replay from the same seed. Matching values show the same mapping, and a
    // matching next draw shows that the generator moved on equally far.
    const int drawn = IntVector2(-2, 2).RandomRange();
    const std::uint32_t after = engine::Random::NextUInt();
    engine::Random::InitState(99);
    EXPECT_EQ(drawn, engine::Random::Range(-2, 3));
    EXPECT_EQ(after, engine::Random::NextUInt());

    // 500 draws over five values make it practically certain that each turns up, and the seed set
    // above keeps the outcome the same on each run.
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(IntVector2(-2, 2).RandomRange());
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(IntVector2Test, RandomRangeReachesTheTopOfTheIntegerRange) {
    // With an upper bound of MAX, the excluded bound would be MAX + 1, which does not fit in an
    // int. Widening the range must therefore happen without signed overflow.
    engine::Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(IntVector2(MAX - 1, MAX).RandomRange());
    EXPECT_EQ(seen, (std::set<int>{MAX - 1, MAX}));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(IntVector2(MAX, MAX).RandomRange(), MAX);
    // The full range must not overflow (the sanitizers of the test build would stop here).
    IntVector2(MIN, MAX).RandomRange();
}

TEST(IntVector2Test, SerializesAsXThenY) {
    EXPECT_EQ(JsonSerializer::ToJson(IntVector2(3, -5)), R"({"x":3,"y":-5})");
    // Reading goes by key name, so the members may come in either order, although writing puts x
    // first.
    EXPECT_EQ(JsonSerializer::FromJson<IntVector2>(R"({"y":7,"x":2})"), IntVector2(2, 7));
}

}  // namespace
