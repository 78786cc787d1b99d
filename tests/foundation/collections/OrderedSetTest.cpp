/*
 * Checks that OrderedSet enumerates in insertion order, rejects duplicates, honours a custom hash
 * and equality, and compares without regard to order. ElementsOf copies a set into a vector so
 * that the order can be compared with a literal list.
 */
#include "foundation/collections/OrderedSet.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "foundation/grid/IntVector2.h"

namespace {

using KeloUtilities::OrderedSet;

template <typename Set>
std::vector<typename Set::value_type> ElementsOf(const Set& set) {
    return {set.begin(), set.end()};
}

TEST(OrderedSetTest, EnumeratesInInsertionOrderAcrossEraseAndReinsert) {
    OrderedSet<IntVector2> cells{{2, 2}, {0, 1}, {1, 0}, {0, 23}};
    // Inserting a present element reports false.
    EXPECT_FALSE(cells.insert(IntVector2(0, 1)).second);
    cells.erase(IntVector2(0, 1));
    cells.erase(IntVector2(2, 2));
    // The cell was erased just before, so it counts as new and goes to the end.
    EXPECT_TRUE(cells.insert(IntVector2(2, 2)).second);
    EXPECT_EQ(ElementsOf(cells), (std::vector<IntVector2>{{1, 0}, {0, 23}, {2, 2}}));
    EXPECT_TRUE(cells.contains(IntVector2(0, 23)));
    EXPECT_FALSE(cells.contains(IntVector2(0, 1)));
    EXPECT_EQ(erase_if(cells, [](const IntVector2& c) { return c.x == 0; }), 1u);
    EXPECT_EQ(ElementsOf(cells), (std::vector<IntVector2>{{1, 0}, {2, 2}}));
}

TEST(OrderedSetTest, UsesTheGivenHashAndEquality) {
    struct FoldedHash {
        std::size_t operator()(const std::string& s) const {
            std::string folded;
            for (const char c : s)
                folded.push_back(static_cast<char>(std::tolower(c)));
            // Strings that compare equal must hash alike, or a duplicate could go unnoticed: Red
            // and RED both hash as red.
            return std::hash<std::string>{}(folded);
        }
    };
    struct FoldedEqual {
        bool operator()(const std::string& a, const std::string& b) const {
            // The loop below indexes b by the length of a, so unequal lengths must be ruled out
            // first.
            if (a.size() != b.size())
                return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (std::tolower(a[i]) != std::tolower(b[i]))
                    return false;
            return true;
        }
    };
    OrderedSet<std::string, FoldedHash, FoldedEqual> names;
    names.insert("Red");
    EXPECT_FALSE(names.insert("RED").second);
    names.insert("blue");
    // The spelling inserted first is the one that stays.
    EXPECT_EQ(ElementsOf(names), (std::vector<std::string>{"Red", "blue"}));
}

TEST(OrderedSetTest, EqualityIgnoresOrder) {
    EXPECT_TRUE((OrderedSet<int>{1, 2, 3} == OrderedSet<int>{3, 1, 2}));
    EXPECT_FALSE((OrderedSet<int>{1, 2} == OrderedSet<int>{1, 2, 3}));
    // Equal sizes, so only the elements can tell these two apart.
    EXPECT_FALSE((OrderedSet<int>{1, 4} == OrderedSet<int>{1, 2}));
}

}  // namespace
