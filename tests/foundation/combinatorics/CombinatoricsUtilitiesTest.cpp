/*
 * Checks the functions that reorder a list by indices and that enumerate its combinations and
 * permutations through a callback. Collect gathers the results of one enumeration as joined
 * strings, and Combinations and Permutations wrap the two enumerations so that tables of cases can
 * compare content and order at once. Larger cases check only the number of results. The last tests
 * cover the array shared by the callbacks and the refusal of bad arguments.
 */
#include "foundation/combinatorics/CombinatoricsUtilities.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

using KeloUtilities::Combinatorics::CombinatoricsUtilities;
using Strings = std::vector<std::string>;

// Every result an enumeration hands out, each joined into one text.
template <typename Enumerate>
Strings Collect(Enumerate enumerate) {
    Strings results;
    enumerate([&results](const Strings& result) {
        // The text is built during the call because an enumeration hands out the same array each
        // time. A stored reference would later show another result.
        std::string joined;
        for (const std::string& element : result)
            joined += element;
        results.push_back(joined);
    });
    return results;
}

Strings Combinations(const Strings& list, std::optional<int> size, bool withRepetition) {
    return Collect([&](auto action) {
        CombinatoricsUtilities::GetCombinations(list, action, size, withRepetition);
    });
}

Strings Permutations(const Strings& list, std::optional<int> size, bool withRepetition) {
    return Collect([&](auto action) {
        CombinatoricsUtilities::GetPermutations(list, action, size, withRepetition);
    });
}

TEST(CombinatoricsUtilitiesTest, PermuteReordersByIndex) {
    // Each index names the element that goes to its place: 2 puts C first, then 0 gives A and 1
    // gives B.
    EXPECT_EQ(CombinatoricsUtilities::Permute(Strings{"A", "B", "C"}, {2, 0, 1}),
              (Strings{"C", "A", "B"}));
    // An index may repeat, so the result needn't be a true permutation.
    EXPECT_EQ(CombinatoricsUtilities::Permute(Strings{"A", "B", "C"}, {1, 1, 1}),
              (Strings{"B", "B", "B"}));
    EXPECT_TRUE(CombinatoricsUtilities::Permute(Strings{}, {}).empty());
}

TEST(CombinatoricsUtilitiesTest, PermuteRefusesBadIndices) {
    // The parameter name is read only if the expected exception was caught.
    if (const auto e = ExpectThrows<engine::ArgumentException>(
            [&] {
                CombinatoricsUtilities::Permute(Strings{"A", "B"}, {0});
            },
            "List of indices must have same size as list of elements. (Parameter 'indices')")) {
        EXPECT_EQ(e->ParamName(), "indices");
    }
    // The number of indices is right here, so it is the value that is refused: 2 is one past the
    // last element.
    EXPECT_THROW(CombinatoricsUtilities::Permute(Strings{"A", "B"}, {0, 2}),
                 engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CombinatoricsUtilities::Permute(Strings{"A", "B"}, {-1, 0}),
                 engine::ArgumentOutOfRangeException);
}

TEST(CombinatoricsUtilitiesTest, CombinationsInDecreasingListOrder) {
    const Strings abc{"A", "B", "C"};
    const Strings abcd{"A", "B", "C", "D"};
    // Within a result, list positions fall from left to right: BA is positions 1, 0 and CB is 2,
    // 1. With repetition they may also stay equal, which adds AA, BB and CC. An unset size means
    // the whole list, which leaves the single result CBA.
    const struct {
        Strings list;
        std::optional<int> size;
        bool withRepetition;
        Strings expected;
    } cases[] = {
        {abc, 2, false, {"BA", "CA", "CB"}},
        {abc, 2, true, {"AA", "BA", "BB", "CA", "CB", "CC"}},
        {abcd, 3, false, {"CBA", "DBA", "DCA", "DCB"}},
        {abc, std::nullopt, false, {"CBA"}},
        {abc, 1, false, {"A", "B", "C"}},
        {abc, 1, true, {"A", "B", "C"}},
        {{"A"}, 3, true, {"AAA"}},
        // Larger than the list, without repetition: nothing, however much larger.
        {abc, 4, false, {}},
        {abc, 9, false, {}},
        {{}, 2, false, {}},
        {{}, 2, true, {}},
    };
    // An unset size is printed as -1 in the failure message.
    for (const auto& c : cases)
        EXPECT_EQ(Combinations(c.list, c.size, c.withRepetition), c.expected)
            << c.list.size() << " choose " << c.size.value_or(-1)
            << (c.withRepetition ? " with" : "");
}

TEST(CombinatoricsUtilitiesTest, CombinationCountsMatchTheFormulas) {
    const Strings six{"a", "b", "c", "d", "e", "f"};
    const Strings without = Combinations(six, 3, false);
    EXPECT_EQ(without.size(), 20u);  // 6 choose 3
    // A set drops duplicates, so 20 entries here mean that no combination came twice.
    EXPECT_EQ(std::set<std::string>(without.begin(), without.end()).size(), 20u);
    // Choosing 3 of 6 with repetition equals choosing 3 of 6 + 3 - 1 = 8 without it: 8 * 7 * 6 / 6
    // = 56.
    EXPECT_EQ(Combinations(six, 3, true).size(), 56u);  // 8 choose 3
}

TEST(CombinatoricsUtilitiesTest, PermutationsInOdometerOrder) {
    const Strings abc{"A", "B", "C"};
    // The last position changes fastest, as in AA, AB, BA, BB. Without repetition, results that
    // would use one list position twice are left out, so AB and AC are followed by BA.
    const struct {
        Strings list;
        std::optional<int> size;
        bool withRepetition;
        Strings expected;
    } cases[] = {
        {{"A", "B"}, 2, true, {"AA", "AB", "BA", "BB"}},
        {abc, 2, false, {"AB", "AC", "BA", "BC", "CA", "CB"}},
        {abc, std::nullopt, false, {"ABC", "ACB", "BAC", "BCA", "CAB", "CBA"}},
        // Equal elements at different places are different elements.
        {{"A", "A"}, 2, false, {"AA", "AA"}},
        {abc, 4, false, {}},
        {{}, 1, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Permutations(c.list, c.size, c.withRepetition), c.expected)
            << c.list.size() << " by " << c.size.value_or(-1) << (c.withRepetition ? " with" : "");
    // Each of the three places has three choices: 3 * 3 * 3 = 27.
    EXPECT_EQ(Permutations(abc, 3, true).size(), 27u);
    // The choices shrink from place to place: 5 * 4 * 3 = 60.
    EXPECT_EQ(Permutations({"a", "b", "c", "d", "e"}, 3, false).size(), 60u);
}

TEST(CombinatoricsUtilitiesTest, EveryCallGetsTheSameResultArray) {
    // Collects addresses, not contents, so an enumeration that reuses its array adds a single
    // entry however many results it has.
    std::set<const Strings*> arrays;
    int calls = 0;
    CombinatoricsUtilities::GetPermutations(Strings{"A", "B", "C"}, [&](const Strings& result) {
        arrays.insert(&result);
        ++calls;
    });
    CombinatoricsUtilities::GetCombinations(
        Strings{"A", "B", "C"}, [&](const Strings& result) { arrays.insert(&result); }, 2);
    // Size and repetition were left at their defaults above: three elements in full length without
    // repetition give 3 * 2 * 1 = 6 results.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(arrays.size(), 2u) << "one array per enumeration";
}

TEST(CombinatoricsUtilitiesTest, EnumerationsCheckTheirArguments) {
    // A default-constructed action counts as missing, whereas ignore is a real callback that does
    // nothing.
    const CombinatoricsUtilities::ResultAction<std::string> none;
    const auto ignore = [](const Strings&) {};
    using Enumerate =
        void (*)(const Strings&, const CombinatoricsUtilities::ResultAction<std::string>&,
                 std::optional<int>, bool);
    // Function pointers let one loop check both enumerations. They carry no default arguments, so
    // each call below passes all four.
    for (const Enumerate enumerate :
         {Enumerate(&CombinatoricsUtilities::GetCombinations<std::string>),
          Enumerate(&CombinatoricsUtilities::GetPermutations<std::string>)}) {
        if (const auto e = ExpectThrows<engine::ArgumentNullException>(
                [&] { enumerate({"A"}, none, std::nullopt, false); }, "action")) {
            EXPECT_EQ(e->ParamName(), "action");
        }
        // Zero is the nearest refused value; leaving the size out is the way to ask for the full
        // length.
        for (const int size : {0, -3}) {
            if (const auto e = ExpectThrows<engine::ArgumentException>(
                    [&] { enumerate({"A"}, ignore, size, false); },
                    "Value must be greater than zero, if specified. (Parameter 'resultSize')")) {
                EXPECT_EQ(e->ParamName(), "resultSize");
            }
        }
        // With neither elements nor a size there is no first position to fill.
        EXPECT_THROW(enumerate({}, ignore, std::nullopt, true), engine::IndexOutOfRangeException);
    }
}

}  // namespace
