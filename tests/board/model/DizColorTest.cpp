/*
 * Fixes the numeric values of the colour flags and the bit rules built on them. One test ties each
 * value to its name, one checks the symmetric comparison AreDizColorsCompatible, and one checks
 * the two containment helpers, where the order of the arguments matters. All are plain tables with
 * no shared state.
 */
#include "board/model/DizColor.h"

#include <gtest/gtest.h>

#include "board/model/DizColorHelpers.h"
#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;
using C = DizColor;

namespace {

TEST(DizColorTest, ValuesAndNames) {
    struct Case {
        C color;
        int value;
        const char* name;
    };
    // NORMAL_COLORS is 4 + 8 + 16 + 32 + 64 + 128 = 252, which leaves out Random. ALL_COLORS is
    // -1, every bit set, so it takes in Random as well.
    const Case cases[] = {
        {C::None, 0, "None"},
        {C::Random, 2, "Random"},
        {C::Red, 4, "Red"},
        {C::Green, 8, "Green"},
        {C::Blue, 16, "Blue"},
        {C::Yellow, 32, "Yellow"},
        {C::Purple, 64, "Purple"},
        {C::Cyan, 128, "Cyan"},
        {C::NORMAL_COLORS, 252, "NORMAL_COLORS"},
        {C::ALL_COLORS, -1, "ALL_COLORS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToBits(c.color), c.value);
        EXPECT_EQ(EnumUtils::ToString(c.color), c.name);
    }
    EXPECT_EQ(C::NORMAL_COLORS, C::Red | C::Green | C::Blue | C::Yellow | C::Purple | C::Cyan);
}

TEST(DizColorTest, CompatibilityNeedsTwoColoursSharingABit) {
    struct Case {
        C a;
        C b;
        bool compatible;
    };
    // Random is no wildcard but a bit of its own: 2 & 252 is 0, so it fits none of the normal
    // colours, while 2 & -1 is 2, so it fits ALL_COLORS.
    const Case cases[] = {
        {C::Red, C::NORMAL_COLORS, true},
        {C::ALL_COLORS, C::Cyan, true},
        {C::None, C::ALL_COLORS, false},
        {C::ALL_COLORS, C::None, false},
        {C::Random, C::Red, false},
        {C::Random, C::Random, true},
        {C::Random, C::ALL_COLORS, true},
        {C::Red, C::Red, true},
        {C::Red, C::Blue, false},
        {C::None, C::None, false},
        {C::Random, C::NORMAL_COLORS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumUtils::ToString(c.a) + " / " + EnumUtils::ToString(c.b));
        EXPECT_EQ(AreDizColorsCompatible(c.a, c.b), c.compatible);
    }
}

TEST(DizColorTest, ContainsAllAndContainsAny) {
    struct Case {
        C type;
        C other;
        bool all;
        bool any;
    };
    // None is contained in everything under ContainsAll, since no bit is missing, but never under
    // ContainsAny, since no bit is shared. Red | Blue is 20 and Blue | Green is 24; they share 16,
    // so any holds, but 8 is missing, so all fails.
    const Case cases[] = {
        {C::NORMAL_COLORS, C::Red, true, true},
        {C::Red, C::NORMAL_COLORS, false, true},
        {C::Red, C::None, true, false},
        {C::None, C::None, true, false},
        {C::None, C::Red, false, false},
        {C::Red | C::Blue, C::Blue | C::Red, true, true},
        {C::Red | C::Blue, C::Blue | C::Green, false, true},
        {C::Red, C::Green, false, false},
        {C::ALL_COLORS, C::Cyan | C::Random, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumUtils::ToString(c.type) + " / " + EnumUtils::ToString(c.other));
        EXPECT_EQ(DizColorHelpers::ContainsAll(c.type, c.other), c.all);
        EXPECT_EQ(DizColorHelpers::ContainsAny(c.type, c.other), c.any);
    }
}

}  // namespace
