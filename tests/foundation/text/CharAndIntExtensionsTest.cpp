/*
 * Table tests for sorting characters into classes and for writing an integer with its English
 * ordinal ending. Each row holds an input and the expected result, and one loop per table checks
 * them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/text/CharExtensions.h"
#include "foundation/text/IntExtensions.h"

namespace {

using KeloUtilities::CharExtensions;
using KeloUtilities::IntExtensions;

TEST(CharExtensionsTest, Classes) {
    struct Case {
        char32_t c;
        bool hexadecimal;
        bool letter;
        bool letterOrDigit;
    };
    // The signs are the neighbours just outside the ASCII ranges: '/' and ':' enclose the digits,
    // '@' and '[' the capitals, '`' and '{' the small letters. A bound that is off by one fails on
    // them.
    const Case cases[] = {
        {U'0', true, false, true},
        {U'9', true, false, true},
        {U'a', true, true, true},
        {U'f', true, true, true},
        {U'F', true, true, true},
        {U'g', false, true, true},
        {U'Z', false, true, true},
        {U'z', false, true, true},
        {U'/', false, false, false},
        {U':', false, false, false},
        {U'@', false, false, false},
        {U'[', false, false, false},
        {U'`', false, false, false},
        {U'{', false, false, false},
        {U'é', false, false, false},
        // Decimal digits of other scripts count for IsAsciiLetterOrDigit, other numbers do not.
        {U'\u0663', false, false, true},
        {U'\u0966', false, false, true},
        {U'\uFF11', false, false, true},
        {U'\u00BD', false, false, false},
        {U'\u2163', false, false, false},
    };
    for (const Case& c : cases) {
        // Cast so that a failure prints the code point as a number.
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(CharExtensions::IsHexadecimal(c.c), c.hexadecimal);
        EXPECT_EQ(CharExtensions::IsAsciiLetter(c.c), c.letter);
        EXPECT_EQ(CharExtensions::IsAsciiLetterOrDigit(c.c), c.letterOrDigit);
    }
}

TEST(IntExtensionsTest, ToOrdinal) {
    struct Case {
        int number;
        const char* text;
    };
    // The last two digits go before the last one: 101 gives 101st, but 111 ends in 11 and gives
    // 111th. Negative numbers take "th" whatever their digits, as in -21th. The smallest int is
    // included because it has no positive counterpart to negate to.
    const Case cases[] = {
        {1, "1st"},
        {2, "2nd"},
        {3, "3rd"},
        {4, "4th"},
        {0, "0th"},
        {11, "11th"},
        {12, "12th"},
        {13, "13th"},
        {21, "21st"},
        {22, "22nd"},
        {23, "23rd"},
        {101, "101st"},
        {111, "111th"},
        {112, "112th"},
        {1013, "1013th"},
        {-1, "-1th"},
        {-2, "-2th"},
        {-11, "-11th"},
        {-21, "-21th"},
        {std::numeric_limits<int>::min(), "-2147483648th"},
        {std::numeric_limits<int>::max(), "2147483647th"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntExtensions::ToOrdinal(c.number), c.text);
}

}  // namespace
