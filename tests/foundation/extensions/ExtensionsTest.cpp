/*
 * Checks that ToHashSet drops repeated values while iteration keeps the order of first appearance,
 * with the default hashing and with a caller's own hash and equality.
 */
#include "foundation/extensions/Extensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <vector>

namespace {

TEST(ExtensionsTest, ToHashSetKeepsFirstOccurrencesInSourceOrder) {
    const auto set = Extensions::ToHashSet(std::list<int>{4, 2, 4, 9, 2});
    EXPECT_EQ((std::vector<int>(set.begin(), set.end())), (std::vector<int>{4, 2, 9}));
}

TEST(ExtensionsTest, ToHashSetUsesTheGivenComparer) {
    // Equal values must also hash alike, so both functors go through std::abs; -3 arrives before 3
    // and is the one kept.
    struct AbsHash {
        std::size_t operator()(int v) const { return std::hash<int>{}(std::abs(v)); }
    };
    struct AbsEqual {
        bool operator()(int a, int b) const { return std::abs(a) == std::abs(b); }
    };
    const auto set =
        Extensions::ToHashSet(std::vector<int>{-3, 3, 1, -1, 2}, AbsHash{}, AbsEqual{});
    EXPECT_EQ((std::vector<int>(set.begin(), set.end())), (std::vector<int>{-3, 1, 2}));
    EXPECT_TRUE(set.contains(-2));
}

}  // namespace
