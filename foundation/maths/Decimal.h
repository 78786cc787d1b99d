#pragma once

#include <string>

namespace KeloUtilities::Maths {

// How Decimal::Round treats a value exactly halfway between its two neighbours.
enum class MidpointRounding { ToEven, AwayFromZero };

// A decimal floating-point number: a coefficient of at most 28 decimal digits times a power
// of ten. Decimal fractions such as 0.1 are exact, so rounding to a number of decimal places
// gives the answer a person would write down, which binary floats cannot promise.
//
// Results that need more than 28 significant digits are rounded to 28, halves to the even
// neighbour. Unlike a fixed-scale 96-bit decimal the exponent is not limited to 28 places,
// so every finite float converts and scales without overflow. Trailing zeros are not kept:
// 1.20 and 1.2 are the same value with the same text.
class Decimal {
public:
    static constexpr int MAX_DIGITS = 28;

    constexpr Decimal() = default;
    explicit Decimal(long long value);

    // The float rounded to 7 significant digits (halves to even), the digits a float
    // actually carries: 0.45f becomes 0.45, not 0.449999988079071. A value that is not
    // finite is an ArgumentOutOfRangeException.
    static Decimal FromFloat(float value);
    // Exactly 10 to the power exponent.
    static Decimal PowerOfTen(int exponent);

    // Rounded to `decimals` places after the point; `decimals` must not be negative.
    Decimal Round(int decimals, MidpointRounding mode = MidpointRounding::ToEven) const;

    // The nearest double.
    double ToDouble() const;
    // Plain notation without an exponent: "-0.0012", "1200", "0".
    std::string ToString() const;

    bool IsZero() const { return _coefficient == 0; }
    bool IsNegative() const { return _negative; }

    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Division by zero is an InvalidOperationException.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& value);
    friend bool operator==(const Decimal& a, const Decimal& b) = default;

private:
    using Coefficient = unsigned __int128;

    // Builds the value sign x digits x 10^exponent from a digit text of any length, rounding
    // it to MAX_DIGITS significant digits; `sticky` says that nonzero digits were cut off
    // after the last one given, which decides ties.
    static Decimal FromDigits(bool negative, std::string digits, int exponent, bool sticky);
    static std::string DigitsOf(Coefficient coefficient);

    bool _negative = false;
    Coefficient _coefficient = 0;
    int _exponent = 0;  // value = (_negative ? -1 : 1) x _coefficient x 10^_exponent
};

}  // namespace KeloUtilities::Maths
