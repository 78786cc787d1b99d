/*
 * Checks the float and int ranges: interpolation, membership, random values, size and their JSON
 * form. The two differ at the end value, which the float range includes and the int range leaves
 * out. ScriptedRandom fixes the generator's next draws so that the ends are hit exactly rather
 * than by chance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/maths/MinMaxRangeFloat.h"
#include "foundation/maths/MinMaxRangeInt.h"
#include "tests/foundation/maths/ScriptedRandom.h"

namespace {

using KeloUtilities::MinMaxRangeFloat;
using KeloUtilities::MinMaxRangeInt;
using solvane::testing::ScriptedRandom;

TEST(MinMaxRangeFloatTest, LerpClampsItsParameter) {
    const MinMaxRangeFloat range{2.0f, 6.0f};
    EXPECT_FLOAT_EQ(range.Lerp(0.25f), 3.0f);
    EXPECT_FLOAT_EQ(range.Lerp(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(range.Lerp(3.0f), 6.0f);
    // A reversed range interpolates downwards: 6 + (2 - 6) * 0.25 = 5.
    EXPECT_FLOAT_EQ((MinMaxRangeFloat{6.0f, 2.0f}).Lerp(0.25f), 5.0f);
}

TEST(MinMaxRangeFloatTest, BothEndsAreInRange) {
    const MinMaxRangeFloat range{1.0f, 2.0f};
    EXPECT_TRUE(range.IsValueInRange(1.0f));
    EXPECT_TRUE(range.IsValueInRange(2.0f));
    // nextafter gives the adjacent float, so even the smallest step outside must be refused, with
    // no tolerance.
    EXPECT_FALSE(range.IsValueInRange(std::nextafter(1.0f, 0.0f)));
    EXPECT_FALSE(range.IsValueInRange(std::nextafter(2.0f, 3.0f)));
    // Nothing lies in a reversed range: 1.5 is not at or above the start of 2.
    EXPECT_FALSE((MinMaxRangeFloat{2.0f, 1.0f}).IsValueInRange(1.5f));
    // One number converts to a range whose start and end are both that number.
    const MinMaxRangeFloat single = 1.5f;
    EXPECT_TRUE(single.IsValueInRange(1.5f));
    EXPECT_EQ(single.rangeSize(), 0.0f);
}

TEST(MinMaxRangeFloatTest, RandomValuesReachBothEnds) {
    const MinMaxRangeFloat range{-1.0f, 3.0f};
    // The draws stand for 0, 1 and 0.5, so the last value is -1 + 0.5 * 4 = 1.
    ScriptedRandom::NextDraws({0, ScriptedRandom::ONE, ScriptedRandom::HALF});
    EXPECT_EQ(range.GetRandomValue(), -1.0f);
    EXPECT_EQ(range.GetRandomValue(), 3.0f);
    EXPECT_EQ(range.GetRandomValue(), 1.0f);
}

TEST(MinMaxRangeIntTest, RandomValuesExcludeTheEnd) {
    const MinMaxRangeInt range{2, 5};
    // The raw draw is reduced by the size of 3, so the draw 3 wraps round to the start, 2.
    ScriptedRandom::NextDraws({0, 1, 2, 3});
    EXPECT_EQ(range.GetRandomValue(), 2);
    EXPECT_EQ(range.GetRandomValue(), 3);
    EXPECT_EQ(range.GetRandomValue(), 4);
    EXPECT_EQ(range.GetRandomValue(), 2);

    // A fixed seed makes the 200 draws the same on every run.
    engine::Random::InitState(5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(range.GetRandomValue());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

    const MinMaxRangeInt single = 7;
    // With start and end equal there is nothing to choose from, and the start is returned.
    EXPECT_EQ(single.GetRandomValue(), 7);
}

TEST(MinMaxRangeIntTest, SizeWrapsInsteadOfOverflowing) {
    EXPECT_EQ((MinMaxRangeInt{2, 5}).rangeSize(), 3);
    // The true size is 2^32 - 1, which as a wrapped 32-bit int is -1.
    EXPECT_EQ((MinMaxRangeInt{INT_MIN, INT_MAX}).rangeSize(), -1);
}

TEST(MinMaxRangeTest, ConfigurationStoresBothEnds) {
    EXPECT_EQ(JsonSerializer::ToJson(MinMaxRangeFloat{1.5f, 3.0f}),
              R"({"rangeStart":1.5,"rangeEnd":3.0})");
    EXPECT_EQ(JsonSerializer::FromJson<MinMaxRangeInt>(R"({"rangeStart":-2,"rangeEnd":9})"),
              (MinMaxRangeInt{-2, 9}));
}

}  // namespace
