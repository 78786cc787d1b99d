/*
 * Checks the collection helpers: random picks and shuffles, removal, adding without duplicates,
 * mapping, searching for the highest value, and walks that drop nulls. Random tests seed a shared
 * generator so that results can be predicted from the same draws, and use the next raw value to
 * count the draws made. The walk tests go to the end or stop early and then inspect the container,
 * because a linked list loses its nulls during the walk, the other containers at its end.
 */
#include "foundation/extensions/CollectionsExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/collections/OrderedSet.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

using KeloUtilities::CollectionsExtensions;
using KeloUtilities::OrderedMap;
using KeloUtilities::OrderedSet;

constexpr std::uint32_t SEED = 20240611;

// The generator's next raw value after `draws` integer draws from a fresh seed, to tell how
// many draws an operation made.
std::uint32_t NextAfterDraws(int draws) {
    engine::Random::InitState(SEED);
    for (int i = 0; i < draws; ++i)
        engine::Random::Range(0, 1000);
    return engine::Random::NextUInt();
}

// Checks that exactly `draws` draws were made since the generator was seeded with SEED.
void ExpectDrawsMade(int draws) {
    // Read first, because NextAfterDraws seeds the generator again and discards its state. A
    // shuffle of three makes two draws, so this would be the third value and has to match the
    // replay's value after two draws.
    const std::uint32_t next = engine::Random::NextUInt();
    EXPECT_EQ(next, NextAfterDraws(draws)) << "not " << draws << " draws";
}

enum class Kind { Zero = 0, One = 1 };

TEST(CollectionsExtensionsTest, RandomElementDrawsOnePosition) {
    const std::vector<std::string> names{"a", "b", "c", "d", "e"};
    engine::Random::InitState(SEED);
    // Draws the position that RandomElement should get. The upper bound is exclusive, so five
    // names give 0 to 4.
    const int position = engine::Random::Range(0, 5);
    engine::Random::InitState(SEED);
    EXPECT_EQ(CollectionsExtensions::RandomElement(names),
              names[static_cast<std::size_t>(position)]);
    ExpectDrawsMade(1);
}

TEST(CollectionsExtensionsTest, RandomElementOfAnEmptyListIsTheDefaultWithoutADraw) {
    engine::Random::InitState(SEED);
    EXPECT_EQ(CollectionsExtensions::RandomElement(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(CollectionsExtensions::RandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionsExtensions::RandomElement(std::deque<Kind>{}), Kind::Zero);
    ExpectDrawsMade(0);
}

// The order one fixed seed gives, and one draw per position from the back.
TEST(CollectionsExtensionsTest, ShuffleGivesTheSeedsOrderWithCountMinusOneDraws) {
    struct Case {
        const char* name;
        std::vector<int> values;
        std::vector<int> shuffled;
    };
    // Under SEED the lists of two and three come back in their old order, so the row of eight is
    // the one that shows elements moving, with 7 draws.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one", {100}, {100}},
        {"two", {100, 101}, {100, 101}},
        {"three", {100, 101, 102}, {100, 101, 102}},
        {"eight",
         {100, 101, 102, 103, 104, 105, 106, 107},
         {103, 102, 106, 104, 101, 100, 105, 107}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> values = c.values;
        engine::Random::InitState(SEED);
        CollectionsExtensions::Shuffle(values);
        EXPECT_EQ(values, c.shuffled);
        // The size is cast before the subtraction, since an unsigned 0 - 1 would wrap round; max
        // then turns the -1 of the empty list into 0.
        ExpectDrawsMade(std::max(static_cast<int>(c.values.size()) - 1, 0));
    }
}

TEST(CollectionsExtensionsTest, ShuffleOfTwoSwapsPositionOneWithTheDrawnPosition) {
    bool sawSwap = false;
    bool sawStay = false;
    for (std::uint32_t seed = 1; seed < 64 && !(sawSwap && sawStay); ++seed) {
        engine::Random::InitState(seed);
        const int drawn = engine::Random::Range(0, 2);
        engine::Random::InitState(seed);
        std::vector<char> pair{'a', 'b'};
        CollectionsExtensions::Shuffle(pair);
        // Position 1 is exchanged with the drawn one: a draw of 1 swaps it with itself and leaves
        // a, b, while a draw of 0 gives b, a.
        EXPECT_EQ(pair, drawn == 1 ? (std::vector<char>{'a', 'b'}) : (std::vector<char>{'b', 'a'}));
        (drawn == 1 ? sawStay : sawSwap) = true;
    }
    EXPECT_TRUE(sawSwap && sawStay);
}

TEST(CollectionsExtensionsTest, RandomElementsTakesTheFirstShuffledPositions) {
    const std::vector<std::string> list{"p", "q", "r", "s", "t"};
    // The positions Shuffle gives the index list under the same seed.
    std::vector<int> positions{0, 1, 2, 3, 4};
    // The helper shuffles indices, not the list, so the same shuffle run here predicts its picks.
    // If the first two positions were 3 and 0, two elements would be s, p.
    engine::Random::InitState(SEED);
    CollectionsExtensions::Shuffle(positions);
    for (const int wanted : {0, 2, 5}) {
        SCOPED_TRACE(wanted);
        std::vector<std::string> expected;
        for (int i = 0; i < wanted; ++i)
            expected.push_back(
                list[static_cast<std::size_t>(positions[static_cast<std::size_t>(i)])]);
        engine::Random::InitState(SEED);
        EXPECT_EQ(CollectionsExtensions::RandomElements(list, wanted), expected);
        // The whole index list is shuffled, whatever the number wanted.
        ExpectDrawsMade(4);
    }
}

TEST(CollectionsExtensionsTest, RandomElementsRefusesMoreThanTheListHoldsWithoutADraw) {
    const std::vector<int> list{1, 2, 3};
    // Both refusals run on one seeding, so the zero draws at the end show that the number is
    // checked before the generator is touched.
    engine::Random::InitState(SEED);
    ExpectThrows<engine::ArgumentException>(
        [&] { CollectionsExtensions::RandomElements(list, 4); },
        "Can't select more random elements than size of collection");
    EXPECT_THROW(CollectionsExtensions::RandomElements(list, -1),
                 engine::ArgumentOutOfRangeException);
    ExpectDrawsMade(0);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(CollectionsExtensionsTest, RemoveAndGet) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(CollectionsExtensions::RemoveAndGet(list, 1), "b");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
    // Two elements are left, so 2 is the first index past the end. A refused index must leave the
    // list as it was.
    for (const int bad : {-1, 2}) {
        EXPECT_THROW(CollectionsExtensions::RemoveAndGet(list, bad),
                     engine::ArgumentOutOfRangeException);
        EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
    }
}

TEST(CollectionsExtensionsTest, TryAddKeepsThePresentValue) {
    std::unordered_map<int, std::string> plain{{1, "old"}};
    EXPECT_FALSE(CollectionsExtensions::TryAdd(plain, 1, "new"));
    EXPECT_TRUE(CollectionsExtensions::TryAdd(plain, 2, "two"));
    EXPECT_EQ(plain.at(1), "old");
    EXPECT_EQ(plain.at(2), "two");

    OrderedMap<int, std::string> ordered{{1, "old"}};
    EXPECT_FALSE(CollectionsExtensions::TryAdd(ordered, 1, "new"));
    EXPECT_EQ(ordered.at(1), "old");
}

TEST(CollectionsExtensionsTest, TryAddUniqueUsesTheCollectionsOwnMembership) {
    std::vector<int> list{3, 1};
    EXPECT_FALSE(CollectionsExtensions::TryAddUnique(list, 1));
    EXPECT_TRUE(CollectionsExtensions::TryAddUnique(list, 2));
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));

    OrderedSet<int> set{5};
    EXPECT_FALSE(CollectionsExtensions::TryAddUnique(set, 5));
    EXPECT_TRUE(CollectionsExtensions::TryAddUnique(set, 4));
    // A new element goes to the end, so the set reads 5, 4 and not in sorted order.
    EXPECT_EQ((std::vector<int>(set.begin(), set.end())), (std::vector<int>{5, 4}));
}

TEST(CollectionsExtensionsTest, AddRangeUniqueAddsRepeatsOnce) {
    std::vector<char> list{'b'};
    // The first a is added and the second a then finds it, so membership has to be tested on the
    // collection as it grows.
    CollectionsExtensions::AddRangeUnique(list, std::vector<char>{'a', 'b', 'a'});
    EXPECT_EQ(list, (std::vector<char>{'b', 'a'}));
    std::set<char> set{'b'};
    CollectionsExtensions::AddRangeUnique(set, std::vector<char>{'a', 'b', 'a'});
    EXPECT_EQ(set, (std::set<char>{'a', 'b'}));
}

TEST(CollectionsExtensionsTest, AddItemMakesTheCollectionOnFirstUse) {
    OrderedMap<std::string, std::vector<int>> lists;
    CollectionsExtensions::AddItem(lists, "k", 1);
    CollectionsExtensions::AddItem(lists, "k", 1);
    CollectionsExtensions::AddItem(lists, "j", 2);
    // AddItem does not look for duplicates itself: the vector keeps both ones, whereas the set
    // further down holds 7 once through its own rule.
    EXPECT_EQ(lists.at("k"), (std::vector<int>{1, 1}));
    EXPECT_EQ(lists.at("j"), (std::vector<int>{2}));

    std::map<int, std::set<int>> sets;
    CollectionsExtensions::AddItem(sets, 0, 7);
    CollectionsExtensions::AddItem(sets, 0, 7);
    EXPECT_EQ(sets.at(0), (std::set<int>{7}));
}

TEST(CollectionsExtensionsTest, MapCallsInIndexOrder) {
    std::vector<int> calls;
    // The result's element type comes from the function, here strings from ints. The recorded
    // calls show one call per element, from front to back.
    const auto mapped = CollectionsExtensions::Map(std::vector<int>{3, 1, 2}, [&](int v) {
        calls.push_back(v);
        return std::to_string(v * 2);
    });
    EXPECT_EQ(mapped, (std::vector<std::string>{"6", "2", "4"}));
    EXPECT_EQ(calls, (std::vector<int>{3, 1, 2}));
}

TEST(CollectionsExtensionsTest, FindHighest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> values;
        int expected;
    };
    // Of equal values the first wins, so 2, 5, 5 gives index 1. A lone -3 gives 0, so the search
    // does not start from a highest value of zero. Comparisons with NaN are false, so the NaN
    // neither wins nor blocks the 2 after it.
    const Case cases[] = {
        {{2, 5, 5}, 1}, {{}, -1}, {{-3}, 0}, {{-5, -2, -9}, 1}, {{0, 0}, 0}, {{1, nan, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        int calls = 0;
        EXPECT_EQ(CollectionsExtensions::FindHighest(c.values,
                                                     [&](float v) {
                                                         ++calls;
                                                         return v;
                                                     }),
                  c.expected);
        // The selector runs once per element, so a caller's costly or counting function is not run
        // again for the current best.
        EXPECT_EQ(calls, static_cast<int>(c.values.size()));
    }
}

TEST(CollectionsExtensionsTest, FindKeyWithHighestValue) {
    const auto identity = [](float v) { return v; };
    EXPECT_EQ(
        CollectionsExtensions::FindKeyWithHighestValue(OrderedMap<std::string, float>{}, identity),
        "");
    // b and a tie at 3. b was inserted first and wins, so the sorted order of the keys plays no
    // part.
    EXPECT_EQ(CollectionsExtensions::FindKeyWithHighestValue(
                  OrderedMap<std::string, float>{{"b", 3}, {"a", 3}, {"c", 1}}, identity),
              "b");
    // Nothing beats the lowest finite float, so the default key comes back.
    EXPECT_EQ(CollectionsExtensions::FindKeyWithHighestValue(
                  OrderedMap<int, float>{{4, std::numeric_limits<float>::lowest()}}, identity),
              0);
    EXPECT_EQ(CollectionsExtensions::FindKeyWithHighestValue(
                  OrderedMap<int, float>{{4, -1e30f}, {5, -1e20f}}, identity),
              5);
    EXPECT_THROW(CollectionsExtensions::FindKeyWithHighestValue(
                     OrderedMap<int, float>{{1, 1}},
                     [](float) -> float { throw std::runtime_error("sort failed"); }),
                 std::runtime_error);
}

TEST(CollectionsExtensionsTest, CopyWithoutDuplicatesKeepsFirstOccurrences) {
    const std::vector<char> input{'c', 'a', 'c', 'b', 'a'};
    EXPECT_EQ(CollectionsExtensions::CopyWithoutDuplicates(input),
              (std::vector<char>{'c', 'a', 'b'}));
    EXPECT_EQ(input.size(), 5u);

    // Element types without a hash go through their equality alone.
    struct Cell {
        int x;
        // Equality is the only comparison Cell offers, so the call below compiles only if the
        // helper can do without a hash or an ordering.
        bool operator==(const Cell&) const = default;
    };
    const auto copy =
        CollectionsExtensions::CopyWithoutDuplicates(std::vector<Cell>{{2}, {1}, {2}});
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].x, 2);
    EXPECT_EQ(copy[1].x, 1);
}

// Null values for the walks: an int that may be missing.
using Value = std::shared_ptr<int>;
Value V(int v) {
    return std::make_shared<int>(v);
}

// Dereferences what it is given, so the walk must not yield a null. stopAfter breaks off after
// that many values; the default -1 never matches, since the size is at least 1 when compared.
template <typename Range>
std::vector<int> Walk(Range&& range, int stopAfter = -1) {
    std::vector<int> seen;
    for (const auto& value : range) {
        seen.push_back(*value);
        if (static_cast<int>(seen.size()) == stopAfter)
            break;
    }
    return seen;
}

std::vector<int> Contents(const std::list<Value>& list) {
    std::vector<int> values;
    for (const Value& v : list)
        values.push_back(v ? *v : -1);
    return values;
}

TEST(CollectionsExtensionsTest, EnumerateRemoveNullOverALinkedListUnlinksAsItGoes) {
    std::list<Value> list{V(1), nullptr, V(2), nullptr};
    auto walk = CollectionsExtensions::EnumerateRemoveNull(list);
    EXPECT_EQ(list.size(), 4u) << "nothing happens before the walk";

    // The walk unlinks the null between 1 and 2, then stops at 2. The null behind it has not been
    // reached and stays, shown as -1 below.
    EXPECT_EQ(Walk(walk, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2, -1}));
    // A new walk starts at the front again and, walked to the end, drops the rest.
    EXPECT_EQ(Walk(walk), (std::vector<int>{1, 2}));
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2}));
}

TEST(CollectionsExtensionsTest, EnumerateRemoveNullLetsTheCallerUnlinkTheYieldedNode) {
    std::list<Value> list{V(1), V(2), nullptr, V(3)};
    std::vector<int> seen;
    for (const Value& value : CollectionsExtensions::EnumerateRemoveNull(list)) {
        // Copied before the removal below, because value can refer into the very node that
        // remove_if destroys.
        const int v = *value;
        seen.push_back(v);
        // Erasing from a std::list leaves iterators to other nodes valid. The walk gets on to 2
        // and 3 only if it does not need the yielded node again.
        list.remove_if([&](const Value& e) { return e && *e == v; });
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list.empty());
}

TEST(CollectionsExtensionsTest, EnumerateRemoveNullOverADictionaryRemovesAtTheEnd) {
    OrderedMap<int, Value> ordered{{1, V(10)}, {2, nullptr}, {3, V(30)}};
    std::vector<int> keys;
    for (const auto& [key, value] : CollectionsExtensions::EnumerateRemoveNull(ordered)) {
        keys.push_back(key);
        break;
    }
    EXPECT_EQ(keys, (std::vector<int>{1}));
    EXPECT_EQ(ordered.size(), 3u) << "a walk that stops early removes nothing";

    keys.clear();
    // Runs to the end this time: keys 1 and 3 are yielded, and the entry of key 2 is gone once the
    // walk is over.
    for (const auto& [key, value] : CollectionsExtensions::EnumerateRemoveNull(ordered))
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{1, 3}));
    EXPECT_EQ(ordered.size(), 2u);
    EXPECT_FALSE(ordered.contains(2));

    std::unordered_map<int, Value> plain{{1, V(10)}, {2, nullptr}};
    std::vector<int> values;
    for (const auto& [key, value] : CollectionsExtensions::EnumerateRemoveNull(plain))
        values.push_back(*value);
    EXPECT_EQ(values, (std::vector<int>{10}));
    EXPECT_EQ(plain.size(), 1u);
}

TEST(CollectionsExtensionsTest, EnumerateRemoveNullOverACollectionRemovesAtTheEnd) {
    std::vector<Value> list{nullptr, V(5), nullptr};
    // Stopping at the 5 leaves both nulls in place, even the one already passed, unlike the linked
    // list.
    EXPECT_EQ(Walk(CollectionsExtensions::EnumerateRemoveNull(list), 1), (std::vector<int>{5}));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(Walk(CollectionsExtensions::EnumerateRemoveNull(list)), (std::vector<int>{5}));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(*list[0], 5);

    // Missing optionals count as null too, and sets lose their null as well.
    std::vector<std::optional<int>> maybe{1, std::nullopt, 2};
    std::vector<int> seen;
    for (const auto& value : CollectionsExtensions::EnumerateRemoveNull(maybe))
        seen.push_back(*value);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(maybe.size(), 2u);

    int a = 1;
    OrderedSet<int*> pointers{&a, nullptr};
    // The empty body is enough: walking to the end is what removes the null pointer from the set.
    for ([[maybe_unused]] int* p : CollectionsExtensions::EnumerateRemoveNull(pointers)) {
    }
    EXPECT_EQ((std::vector<int*>(pointers.begin(), pointers.end())), (std::vector<int*>{&a}));
}

}  // namespace
