/*
 * Does decimal arithmetic with 128-bit coefficients and digit texts. Conversions, rounding,
 * multiplication and division each work out a sign, a digit text and an exponent, then hand them
 * to FromDigits, which rounds to 28 digits and strips trailing zeros. The defaulted equality
 * compares fields, so it depends on that single form, in which zero has no sign and exponent 0.
 * PowerOfTen and negation skip FromDigits because their results already have it.
 */
#include "foundation/maths/Decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Exceptions.h"

namespace KeloUtilities::Maths {

namespace {

using Coefficient = unsigned __int128;

// 10^14: two 14-digit halves of a 28-digit coefficient multiply without overflowing 128 bits.
constexpr Coefficient HALF_BASE = 100000000000000ULL;
// Must equal the number of zeros in HALF_BASE, as the product's lower halves are padded to this
// width.
constexpr int HALF_BASE_DIGITS = 14;

// Expects digits only and does not check for overflow. Callers pass at most 29 digits, and 128
// bits hold any 38-digit number. Empty text gives 0.
Coefficient ParseDigits(const std::string& digits) {
    Coefficient value = 0;
    for (const char digit : digits)
        value = value * 10 + static_cast<unsigned>(digit - '0');
    return value;
}

std::string PadLeft(std::string digits, std::size_t width) {
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// `from` may equal the length, which gives true: nothing follows the first cut digit.
bool AllZeros(const std::string& digits, std::size_t from) {
    return std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(from), digits.end(),
                       [](char digit) { return digit == '0'; });
}

// Whether a value whose kept part ends in lastKept and whose cut-off digits begin with
// firstCut rounds away from zero. `restNonZero` tells whether anything after firstCut is
// nonzero.
bool RoundsUp(char firstCut, bool restNonZero, bool lastKeptOdd, MidpointRounding mode) {
    if (firstCut != '5')
        return firstCut > '5';
    if (restNonZero)
        return true;
    // Only an exact half gets here: 2.5 becomes 2 and 3.5 becomes 4 with ToEven, but 3 and 4 with
    // AwayFromZero.
    return mode == MidpointRounding::AwayFromZero || lastKeptOdd;
}

}  // namespace

Decimal::Decimal(long long value) {
    const bool negative = value < 0;
    // Negate in unsigned arithmetic so that the most negative value has a magnitude too.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    *this = FromDigits(negative, DigitsOf(magnitude), 0, false);
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value))
        throw engine::ArgumentOutOfRangeException(
            "value", "Value was either too large or too small for a Decimal.");
    // printf converts the exact binary value and rounds it correctly, halves to even.
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
    const std::string form(text);
    const bool negative = form[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    // Joins the digit before the point with the six after it. 0.45f prints as "4.500000e-01", so
    // the digits are "4500000" and the exponent is -1 - 6 = -7, which FromDigits reduces to 45 x
    // 10^-2.
    const std::string digits = form.substr(first, 1) + form.substr(first + 2, 6);
    const int exponent = std::atoi(form.c_str() + form.find('e') + 1);
    return FromDigits(negative, digits, exponent - 6, false);
}

Decimal Decimal::PowerOfTen(int exponent) {
    Decimal result;
    result._coefficient = 1;
    result._exponent = exponent;
    return result;
}

Decimal Decimal::Round(int decimals, MidpointRounding mode) const {
    if (decimals < 0)
        throw engine::ArgumentOutOfRangeException("decimals",
                                                  "Rounding digits must not be negative.");
    // With no digits beyond the wanted places the value is already exact; past this check the cut
    // is at least 1.
    if (IsZero() || _exponent >= -decimals)
        return *this;
    // For 0.45 to one place, 45 x 10^-2 gives a cut of 1, keeps "4" and cuts "5": a tie, so 0.4
    // with ToEven and 0.5 with AwayFromZero. For 0.001 the cut is 2, and padding to "001" leaves
    // "0" as the kept part.
    const std::size_t cut = static_cast<std::size_t>(-decimals - _exponent);
    // Leading zeros make the digits at least one longer than the cut, so there is a kept part.
    const std::string digits = PadLeft(DigitsOf(_coefficient), cut + 1);
    const std::string kept = digits.substr(0, digits.size() - cut);
    const std::size_t firstCut = kept.size();
    const bool up = RoundsUp(digits[firstCut], !AllZeros(digits, firstCut + 1),
                             (kept.back() - '0') % 2 == 1, mode);
    Coefficient coefficient = ParseDigits(kept) + (up ? 1 : 0);
    // A carry may lengthen the number: 9.96 to one place keeps 99, becomes 100 x 10^-1 and is
    // stored as 1 x 10^1.
    return FromDigits(_negative, DigitsOf(coefficient), -decimals, false);
}

double Decimal::ToDouble() const {
    if (IsZero())
        return 0.0;
    // strtod rounds the exact decimal text to the nearest double.
    const std::string text =
        (_negative ? "-" : "") + DigitsOf(_coefficient) + "e" + std::to_string(_exponent);
    return std::strtod(text.c_str(), nullptr);
}

std::string Decimal::ToString() const {
    std::string digits = DigitsOf(_coefficient);
    if (_exponent >= 0) {
        if (!IsZero())
            digits.append(static_cast<std::size_t>(_exponent), '0');
    } else {
        // How many digits stand before the point. 125 x 10^-2 has 1, giving "1.25"; 12 x 10^-4 has
        // -2, so two zeros go after "0.", giving "0.0012".
        const long long point = static_cast<long long>(digits.size()) + _exponent;
        if (point > 0)
            digits.insert(static_cast<std::size_t>(point), ".");
        else
            digits = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    }
    return (_negative ? "-" : "") + digits;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    // Schoolbook multiplication on 14-digit halves; every partial product fits 128 bits.
    const Coefficient aHigh = a._coefficient / HALF_BASE, aLow = a._coefficient % HALF_BASE;
    const Coefficient bHigh = b._coefficient / HALF_BASE, bLow = b._coefficient % HALF_BASE;
    const Coefficient low = aLow * bLow;
    const Coefficient middle = aHigh * bLow + aLow * bHigh + low / HALF_BASE;
    const Coefficient high = aHigh * bHigh + middle / HALF_BASE;
    // The lower halves need their leading zeros: a low half of 5 must take up 14 places, or the
    // digits above it would shift down. The text can reach 56 digits, which FromDigits rounds.
    const std::string digits = Decimal::DigitsOf(high) +
                               PadLeft(Decimal::DigitsOf(middle % HALF_BASE), HALF_BASE_DIGITS) +
                               PadLeft(Decimal::DigitsOf(low % HALF_BASE), HALF_BASE_DIGITS);
    return Decimal::FromDigits(a._negative != b._negative, digits, a._exponent + b._exponent,
                               false);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero())
        throw engine::InvalidOperationException("Attempted to divide by zero.");
    // Long division, one digit past the precision, with the remainder deciding ties.
    const Coefficient divisor = b._coefficient;
    // The remainder stays below the divisor, which is below 10^28, so multiplying it by 10 cannot
    // overflow.
    Coefficient remainder = a._coefficient % divisor;
    std::string digits = Decimal::DigitsOf(a._coefficient / divisor);
    int significant = digits == "0" ? 0 : static_cast<int>(digits.size());
    int exponent = a._exponent - b._exponent;
    // Stops when the division comes out even or 29 significant digits exist. 1 / 3 collects 29
    // threes with exponent -29, and FromDigits cuts the last one.
    while (remainder != 0 && significant <= Decimal::MAX_DIGITS) {
        remainder *= 10;
        const unsigned digit = static_cast<unsigned>(remainder / divisor);
        remainder %= divisor;
        digits += static_cast<char>('0' + digit);
        // Zeros before the first nonzero digit take up no precision: in 1 / 16 = 0.0625 counting
        // starts at the 6.
        if (significant > 0 || digit != 0)
            ++significant;
        --exponent;
    }
    // A remainder means nonzero digits follow, so a final 5 is above half and not a tie.
    return Decimal::FromDigits(a._negative != b._negative, digits, exponent, remainder != 0);
}

Decimal operator-(const Decimal& value) {
    Decimal result = value;
    // A negative zero would compare unequal to plain zero.
    if (!result.IsZero())
        result._negative = !result._negative;
    return result;
}

Decimal Decimal::FromDigits(bool negative, std::string digits, int exponent, bool sticky) {
    // For all zeros the search finds nothing and the whole text is erased, giving coefficient 0.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > static_cast<std::size_t>(MAX_DIGITS)) {
        const std::size_t cut = digits.size() - MAX_DIGITS;
        const bool up = RoundsUp(digits[MAX_DIGITS], sticky || !AllZeros(digits, MAX_DIGITS + 1),
                                 (digits[MAX_DIGITS - 1] - '0') % 2 == 1, MidpointRounding::ToEven);
        // Rounding up 28 nines gives 10^28, one digit too many, which the stripping loop below
        // reduces to 1.
        digits = DigitsOf(ParseDigits(digits.substr(0, MAX_DIGITS)) + (up ? 1 : 0));
        exponent += static_cast<int>(cut);
    }
    Decimal result;
    result._coefficient = ParseDigits(digits);
    // Zero must leave here: it is divisible by 10 forever, so the loop below would not end.
    if (result._coefficient == 0)
        return result;
    result._negative = negative;
    result._exponent = exponent;
    // One canonical form per value, so that equality and text ignore trailing zeros.
    while (result._coefficient % 10 == 0) {
        result._coefficient /= 10;
        ++result._exponent;
    }
    return result;
}

std::string Decimal::DigitsOf(Coefficient coefficient) {
    if (coefficient == 0)
        return "0";
    std::string digits;
    // Digits come out lowest first, so each goes in front of the earlier ones.
    for (; coefficient != 0; coefficient /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(coefficient % 10)));
    return digits;
}

}  // namespace KeloUtilities::Maths
