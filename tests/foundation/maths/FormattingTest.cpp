/*
 * Checks the text of a float rounded to a number of significant digits. The table covers the
 * rounding itself, then come the inputs that bypass it, zero, NaN and infinity, and last the digit
 * counts that are refused. The rounding works on the float's seven decimal digits, not on its
 * binary value.
 */
#include "foundation/maths/Formatting.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Exceptions.h"
#include "foundation/text/TextForm.h"

namespace {

using KeloUtilities::TextForm;
using KeloUtilities::Maths::Formatting;

// Places are counted from the first nonzero digit: 1234.5 to 2 digits keeps 12 and gives 1200.
// Asking for 28 digits pads nothing. With 0 digits the cut lies just above the first digit, and
// 9.5 is nearer to 10 than to 0.
TEST(FormattingTest, FormatToSignificantDigitsRoundsInDecimal) {
    const struct {
        float value;
        int digits;
        const char* text;
    } cases[] = {
        {1234.5f, 2, "1200"},
        {-1234.5f, 2, "-1200"},
        {1234.5f, 28, "1234.5"},
        {0.45f, 1, "0.5"},   // the float lies below 0.45; its seven digits do not
        {125.0f, 2, "130"},  // halves go away from zero
        {-125.0f, 2, "-130"},
        {0.000123456f, 3, "0.000123"},
        {99.99f, 1, "100"},    // rounding up gains a digit
        {9.5f, 0, "10"},       // no digits: the value goes to 0 or the next power of ten
        {1e-40f, 2, "1e-40"},  // below the float's normal range
        {3.4028235e38f, 3, "3.4e+38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatting::FormatToSignificantDigits(c.value, c.digits), c.text)
            << c.value << " to " << c.digits;
}

TEST(FormattingTest, ZeroAndValuesThatAreNotFiniteGiveTheFloatsOwnText) {
    // Zero has no first nonzero digit to count from, so it takes the plain text form.
    EXPECT_EQ(Formatting::FormatToSignificantDigits(0.0f, 3), TextForm::Of(0.0f));
    EXPECT_EQ(Formatting::FormatToSignificantDigits(0.0f, 3), "0");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Formatting::FormatToSignificantDigits(nan, 3), TextForm::Of(nan));
    EXPECT_EQ(Formatting::FormatToSignificantDigits(-infinity, 3), TextForm::Of(-infinity));
}

TEST(FormattingTest, DigitsOutsideZeroToTwentyEightAreRefused) {
    // Zero is in the list because its shortcut must not skip the check of the digit count.
    for (const float value : {0.0f, 1.5f}) {
        EXPECT_THROW(Formatting::FormatToSignificantDigits(value, -1),
                     engine::ArgumentOutOfRangeException);
        EXPECT_THROW(Formatting::FormatToSignificantDigits(value, 29),
                     engine::ArgumentOutOfRangeException);
    }
    // The lower limit itself is allowed; the table above uses the upper one, 28.
    EXPECT_NO_THROW(Formatting::FormatToSignificantDigits(1.5f, 0));
}

}  // namespace
