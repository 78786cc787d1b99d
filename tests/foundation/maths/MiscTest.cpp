/*
 * Checks PingPongInt, the weighted sampling and the random choice of an enum member. The random
 * tests script the generator's raw draws, so each expected pick can be worked out by hand from
 * slices laid end to end in list order. Several tests script one value more than the operation
 * should use and then read it back, which proves how many draws were consumed.
 */
#include "foundation/maths/Misc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "tests/foundation/maths/ScriptedRandom.h"
#include "tests/support/ExpectThrows.h"

namespace misc_test {
// Spades and Pikes share a value and Clubs leaves a gap, so a choice made over the numeric range
// would differ from one made over the declared members.
enum class Suit { Hearts = 0, Spades = 1, Pikes = 1, Clubs = 5 };
}  // namespace misc_test
using misc_test::Suit;

// Has to stand before the first use of EnumNames<Suit>, or the primary template would be
// instantiated for it. Pikes has its own entry despite its shared value and so takes part in the
// draw.
template <>
struct KeloUtilities::EnumNames<Suit> {
    static constexpr std::array ENTRIES{
        KeloUtilities::EnumEntry<Suit>{Suit::Hearts, "Hearts"},
        KeloUtilities::EnumEntry<Suit>{Suit::Spades, "Spades"},
        KeloUtilities::EnumEntry<Suit>{Suit::Pikes, "Pikes"},
        KeloUtilities::EnumEntry<Suit>{Suit::Clubs, "Clubs"},
    };
};

namespace {

using solvane::testing::ExpectThrows;

using KeloUtilities::Maths::Misc;
using solvane::testing::ScriptedRandom;

// The length counts the values, so 4 means 0 to 3. The pattern repeats every 2 * (4 - 1) = 6 steps
// and visits each end once per period: 4 gives 6 - 4 = 2 and 6 gives 0 again. A length of 1 would
// make that period 0, and the result is 0 there for the values listed.
TEST(MiscTest, PingPongIntFoldsOverTheRange) {
    const struct {
        int value;
        int length;
        int expected;
    } cases[] = {
        {0, 4, 0},
        {1, 4, 1},
        {2, 4, 2},
        {3, 4, 3},
        {4, 4, 2},
        {5, 4, 1},
        {6, 4, 0},
        {7, 4, 1},
        {8, 4, 2},
        {-1, 4, -1},  // negative values give negative results
        {-5, 4, -2},
        {0, 1, 0},
        {17, 1, 0},
        {-3, 1, 0},
        {INT_MIN, 1, 0},
        {5, 2, 1},
        {6, 2, 0},
        // Extremes that overflow 32-bit arithmetic must not misbehave.
        {INT_MIN, 0, 0},
        {INT_MAX, 0, 0},
        {7, INT_MIN, 7},
        {INT_MAX, INT_MAX, 2147483645},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Misc::PingPongInt(c.value, c.length), c.expected) << c.value << ", " << c.length;
}

class SampleWeightedTest : public ::testing::Test {
protected:
    // Weights by name; unknown names weigh 0.
    std::map<std::string, int> weights;
    int Weight(const std::string& name) const {
        const auto found = weights.find(name);
        return found == weights.end() ? 0 : found->second;
    }
    std::vector<std::string> Sample(const std::vector<std::string>& list, int count) {
        return Misc::SampleWeighted(list, count,
                                    [this](const std::string& e) { return Weight(e); });
    }
    // Without a count the result is a single element instead of a list, so an empty list has no
    // answer here and is refused.
    std::string SampleOne(const std::vector<std::string>& list) {
        return Misc::SampleWeighted(list, [this](const std::string& e) { return Weight(e); });
    }
};

TEST_F(SampleWeightedTest, ADrawOnABoundaryGoesToTheEarlierElement) {
    weights = {{"A", 1}, {"B", 1}};
    const struct {
        std::uint32_t draw;
        const char* expected;
    } cases[] = {
        {0, "A"},
        {ScriptedRandom::HALF, "A"},
        {ScriptedRandom::HALF + 1, "B"},
        {ScriptedRandom::ONE, "B"},
    };
    for (const auto& c : cases) {
        ScriptedRandom::NextDraws({c.draw});
        EXPECT_EQ(SampleOne({"A", "B"}), c.expected) << c.draw;
    }
}

TEST_F(SampleWeightedTest, AnElementOfWeightZeroIsNeverDrawn) {
    weights = {{"A", 0}, {"B", 1}, {"C", 0}};
    // A draw of 0 also touches A's slice, which is empty and starts and ends at 0. It must be
    // passed over, although the boundary rule favours the earlier element.
    ScriptedRandom::NextDraws({0});
    EXPECT_EQ(SampleOne({"A", "B", "C"}), "B");
    ScriptedRandom::NextDraws({ScriptedRandom::ONE});
    EXPECT_EQ(SampleOne({"A", "B", "C"}), "B");
}

TEST_F(SampleWeightedTest, DrawsWithoutReplacementOverTheRemainingWeight) {
    weights = {{"A", 1}, {"B", 1}, {"C", 2}};
    // First draw over A [0, .25], B [.25, .5], C [.5, 1]; then A [0, .5], B [.5, 1]; then B.
    const std::uint32_t next = 0xABCDEF01u;
    // Just above 0.5 falls to C, whose weight then leaves the total. Of the remaining 2, HALF lies
    // on A's end and gives A, and the 0 gives B, the last one left.
    ScriptedRandom::NextDraws({ScriptedRandom::HALF + 1, ScriptedRandom::HALF, 0, next});
    EXPECT_EQ(Sample({"A", "B", "C"}, 3), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(engine::Random::NextUInt(), next) << "one draw per element";
}

TEST_F(SampleWeightedTest, GivesAtMostTheDistinctElementsOfTheList) {
    weights = {{"A", 3}, {"B", 1}, {"C", 5}};
    engine::Random::InitState(77);
    // More is asked for than the list holds, so the result is shorter than the count. The order
    // depends on the seed, hence the sort before comparing.
    std::vector<std::string> sampled = Sample({"A", "B", "C"}, 5);
    std::sort(sampled.begin(), sampled.end());
    EXPECT_EQ(sampled, (std::vector<std::string>{"A", "B", "C"}));
    // A repeated element is one element: once drawn, both of its places are skipped, and
    // the sample ends when every element is drawn although count is not reached.
    weights = {{"A", 1}, {"B", 1}};
    sampled = Sample({"A", "B", "A"}, 3);
    std::sort(sampled.begin(), sampled.end());
    EXPECT_EQ(sampled, (std::vector<std::string>{"A", "B"}));
    // Until then, each place has its slice: r = 1 falls in the last, A's second place.
    ScriptedRandom::NextDraws({ScriptedRandom::ONE, 0});
    // After A is drawn from the last place, the second draw of 0 would point at the first place.
    // That is A as well, so it is skipped and B is taken.
    EXPECT_EQ(Sample({"A", "B", "A"}, 2), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SampleWeightedTest, NoPositiveWeightLeftIsRefused) {
    weights = {};
    ExpectThrows<engine::ArgumentException>(
        [&] {
            Sample({"A", "B", "C"}, 1);
        },
        "Weights must sum to a number greater than zero.");
    // The check is made before every draw: here the second finds only weight 0 left.
    weights = {{"A", 1}};
    // The first draw can take only A. The weight left is then 0, so the whole call throws and the
    // element already drawn is not returned.
    EXPECT_THROW(Sample({"A", "B"}, 2), engine::ArgumentException);
}

TEST_F(SampleWeightedTest, NothingToDraw) {
    weights = {{"A", 1}};
    // A count of zero or less and an empty list give an empty result without complaint about the
    // weights.
    EXPECT_TRUE(Sample({"A"}, 0).empty());
    EXPECT_TRUE(Sample({"A"}, -2).empty());
    EXPECT_TRUE(Sample({}, 3).empty());
    EXPECT_THROW(SampleOne({}), engine::InvalidOperationException);
}

TEST(MiscRandomEnumTest, OneDrawOverTheDeclaredMembers) {
    // Members in value order: Hearts, Spades, Pikes (same value as Spades), Clubs.
    const Suit expected[] = {Suit::Hearts, Suit::Spades, Suit::Spades, Suit::Clubs};
    // Index 2 picks Pikes, which compares equal to the Spades expected there; index 3 picks Clubs
    // although its value is 5.
    for (std::uint32_t index = 0; index < 4; ++index) {
        ScriptedRandom::NextDraws({index, 0x1234u});
        EXPECT_EQ(Misc::RandomEnum<Suit>(), expected[index]) << index;
        EXPECT_EQ(engine::Random::NextUInt(), 0x1234u) << "exactly one draw";
    }
}

}  // namespace
