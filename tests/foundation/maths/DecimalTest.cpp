/*
 * Checks the Decimal type against exact expected values: conversion from float, rounding at a
 * place, division, multiplication, equality and the text and double forms. Most values are built
 * by the helper D as a coefficient times a power of ten, so the expectations themselves rest on
 * multiplication and PowerOfTen working. Where a result has to show its digits, the text form is
 * compared instead, since equality ignores trailing zeros.
 */
#include "foundation/maths/Decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Exceptions.h"

namespace {

using KeloUtilities::Maths::Decimal;
using KeloUtilities::Maths::MidpointRounding;

// coefficient x 10^exponent.
Decimal D(long long coefficient, int exponent = 0) {
    // D(125, -3) is 0.125 and D(12, 3) is 12000.
    return Decimal(coefficient) * Decimal::PowerOfTen(exponent);
}

// The float's binary value is rounded to seven significant digits and trailing zeros are not
// shown: 0.1f is 0.100000001... in binary, its seven digits are 1000000, and the text is "0.1".
TEST(DecimalTest, FromFloatKeepsTheSevenDigitsAFloatCarries) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.45f, "0.45"},  // 0.449999988... in binary
        {0.1f, "0.1"},
        {1234.5f, "1234.5"},
        {-2.5e-7f, "-0.00000025"},
        {16777216.0f, "16777220"},  // 8 digits round to 7
        {1234567.5f, "1234568"},    // an exact tie goes to the even neighbour ...
        {1234568.5f, "1234568"},    // ... both ways
        {-0.0f, "0"},
        {3.0e38f, "300000000000000000000000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.text) << c.value;
}

TEST(DecimalTest, FromFloatCoversDenormalsBeyondTwentyEightPlaces) {
    // Denormals lie about 1.4e-45 apart, so the float nearest to 1e-40 is 9.999946e-41. Its seven
    // digits need 47 decimal places, and they must all survive.
    EXPECT_EQ(Decimal::FromFloat(1e-40f), D(9999946, -47));
}

TEST(DecimalTest, FromFloatRefusesValuesThatAreNotFinite) {
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::infinity()),
                 engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()),
                 engine::ArgumentOutOfRangeException);
}

TEST(DecimalTest, RoundCutsAtTheGivenPlaceWithTheChosenTieRule) {
    // The tie rule matters only when the part cut off is exactly half a unit of the last kept
    // place. 0.125 to two places gives 0.13 away from zero but 0.12 to even, while 0.135 goes to
    // 0.14 under the even rule because 4 is even. 0.05 to no places is well below half, so it
    // gives 0 under either rule.
    const struct {
        Decimal value;
        int decimals;
        MidpointRounding mode;
        Decimal expected;
    } cases[] = {
        {D(125, -3), 2, MidpointRounding::AwayFromZero, D(13, -2)},
        {D(125, -3), 2, MidpointRounding::ToEven, D(12, -2)},
        {D(135, -3), 2, MidpointRounding::ToEven, D(14, -2)},
        {D(-125, -3), 2, MidpointRounding::AwayFromZero, D(-13, -2)},
        {D(-125, -3), 2, MidpointRounding::ToEven, D(-12, -2)},
        {D(12501, -5), 2, MidpointRounding::ToEven, D(13, -2)},  // just above the tie
        {D(12499, -5), 2, MidpointRounding::AwayFromZero, D(12, -2)},
        {D(999995, -3), 2, MidpointRounding::AwayFromZero, D(1000)},  // carries into a new digit
        {D(4, -4), 2, MidpointRounding::AwayFromZero, D(0)},          // below the first kept place
        {D(5, -3), 2, MidpointRounding::AwayFromZero, D(1, -2)},
        {D(5, -1), 0, MidpointRounding::ToEven, D(0)},
        {D(15, -1), 0, MidpointRounding::ToEven, D(2)},
        {D(5, -2), 0, MidpointRounding::AwayFromZero, D(0)},
        {D(1234, -1), 5, MidpointRounding::ToEven, D(1234, -1)},  // nothing to cut
        {D(12, 3), 0, MidpointRounding::ToEven, D(12000)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.Round(c.decimals, c.mode), c.expected)
            << c.value.ToString() << " to " << c.decimals;
}

TEST(DecimalTest, RoundRefusesNegativePlaces) {
    // The tie rule is left to its default; the negative place count alone causes the refusal.
    EXPECT_THROW(D(1).Round(-1), engine::ArgumentOutOfRangeException);
}

TEST(DecimalTest, DivisionKeepsTwentyEightSignificantDigits) {
    // The zero before the point does not count as a digit. The 28th digit is rounded, not cut, so
    // 2/3 ends in 7.
    EXPECT_EQ((D(1) / D(3)).ToString(), "0." + std::string(28, '3'));
    EXPECT_EQ((D(2) / D(3)).ToString(), "0." + std::string(27, '6') + "7");
    EXPECT_EQ((D(-1) / D(8)).ToString(), "-0.125");
    EXPECT_EQ(D(1234, -1) / D(1, 4), D(1234, -5));
    EXPECT_THROW(D(1) / D(0), engine::InvalidOperationException);
}

// The 30-digit product is 999999999999998000000000000001; keeping 28 digits turns its final 01
// into 00.
TEST(DecimalTest, MultiplicationIsExactUpToTwentyEightDigitsAndRoundsBeyond) {
    // 28 digits: exact.
    EXPECT_EQ((D(99999999999999) * D(99999999999999)).ToString(), "9999999999999800000000000001");
    // 30 digits: the last two are rounded away.
    EXPECT_EQ((D(999999999999999) * D(999999999999999)).ToString(),
              "999999999999998000000000000000");
    EXPECT_EQ(D(-3, -2) * D(4, 5), D(-12, 3));
}

TEST(DecimalTest, EqualValuesCompareEqualWhateverTheirTrailingZeros) {
    EXPECT_EQ(D(1200), D(12, 2));
    EXPECT_EQ(D(10, -1), D(1));
    // Negating zero leaves no sign behind that could make two zeros differ.
    EXPECT_EQ(-D(0), D(0));
    EXPECT_NE(D(1), D(-1));
}

TEST(DecimalTest, TextAndDoubleForms) {
    EXPECT_EQ(D(-12, -4).ToString(), "-0.0012");
    EXPECT_EQ(D(12, -1).ToString(), "1.2");
    EXPECT_EQ(D(0).ToString(), "0");
    // EXPECT_EQ on doubles demands the very double the literal denotes, so a result off by one
    // unit in the last place fails.
    EXPECT_EQ(D(1, -1).ToDouble(), 0.1);
    EXPECT_EQ(D(1234567, -30).ToDouble(), 1.234567e-24);
    EXPECT_EQ(D(-5, 300).ToDouble(), -5e300);
}

}  // namespace
