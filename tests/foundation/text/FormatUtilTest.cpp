/*
 * Checks the text that containers are given for the log: lists in square brackets, sets and
 * dictionaries in braces, each element written according to its type. The EnumNames specialization
 * stands between two unnamed namespaces because it may not be declared inside one.
 */
#include "foundation/text/FormatUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/collections/OrderedSet.h"
#include "foundation/grid/IntVector2.h"

namespace {

enum class Shade { Light = 1, Dark = 2 };
// Given no EnumNames, so it is written as its number, 7.
enum class Plain { X = 7 };

}  // namespace

template <>
struct KeloUtilities::EnumNames<Shade> {
    static constexpr std::array ENTRIES{EnumEntry<Shade>{Shade::Light, "Light"},
                                        EnumEntry<Shade>{Shade::Dark, "Dark"}};
};

namespace {

using KeloUtilities::FormatUtil;
using KeloUtilities::OrderedMap;
using KeloUtilities::OrderedSet;

TEST(FormatUtilTest, Lists) {
    // The spaces inside both brackets stay when nothing stands between them, hence two in a row.
    EXPECT_EQ(FormatUtil::FormatForLogging(std::vector<int>{}), "[  ]");
    EXPECT_EQ(FormatUtil::FormatForLogging(std::vector<int>{1, 2, 3}), "[ 1, 2, 3 ]");
    EXPECT_EQ(FormatUtil::FormatForLogging(std::vector<IntVector2>{{1, 2}, {-3, 4}}),
              "[ [1, 2], [-3, 4] ]");
    // A vector<bool> hands out proxy objects instead of real bools; they must still be written as
    // True and False.
    EXPECT_EQ(FormatUtil::FormatForLogging(std::vector<bool>{true, false}), "[ True, False ]");
    EXPECT_EQ(FormatUtil::FormatForLogging(std::vector<Shade>{Shade::Dark, Shade::Light}),
              "[ Dark, Light ]");
    EXPECT_EQ(FormatUtil::FormatForLogging(std::vector<Plain>{Plain::X}), "[ 7 ]");
    EXPECT_EQ(FormatUtil::FormatForLogging(std::vector<float>{1.5f, -0.25f}), "[ 1.5, -0.25 ]");
    // Pointers are followed: the text is that of the string, not an address.
    EXPECT_EQ(FormatUtil::FormatForLogging(
                  std::vector<std::shared_ptr<std::string>>{std::make_shared<std::string>("p")}),
              "[ p ]");
}

TEST(FormatUtilTest, SetsInTheirOwnOrder) {
    EXPECT_EQ(FormatUtil::FormatForLogging(OrderedSet<std::string>{}), "{  }");
    // "b" was inserted first and stays first, so the set is not sorted for output.
    EXPECT_EQ(FormatUtil::FormatForLogging(OrderedSet<std::string>{"b", "a"}), "{ b, a }");
}

TEST(FormatUtilTest, Dictionaries) {
    EXPECT_EQ(FormatUtil::FormatForLogging(std::map<std::string, int>{{"a", 1}, {"b", 2}}),
              "{ { a, 1 }, { b, 2 } }");
    // The empty email leaves the space after its comma and the one before the brace.
    EXPECT_EQ(FormatUtil::FormatForLogging(
                  OrderedMap<std::string, std::string>{{"id", "7"}, {"email", ""}}),
              "{ { id, 7 }, { email,  } }");
    // A null value is written as empty text.
    EXPECT_EQ(FormatUtil::FormatForLogging(OrderedMap<int, std::shared_ptr<int>>{{1, nullptr}}),
              "{ { 1,  } }");
}

TEST(FormatUtilTest, NullElementsOfListsAndSetsAreErrors) {
    EXPECT_THROW(FormatUtil::FormatForLogging(std::vector<std::shared_ptr<int>>{nullptr}),
                 engine::NullReferenceException);
    // As a dictionary value a null is written as empty text, but as an element it throws. The "a"
    // in front shows that one null fails the whole call.
    EXPECT_THROW(FormatUtil::FormatForLogging(OrderedSet<const char*>{"a", nullptr}),
                 engine::NullReferenceException);
}

}  // namespace
