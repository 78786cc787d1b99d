/*
 * Reads a plain decimal text into a whole coefficient and a power of ten, without going through
 * binary floating point. Parse gathers the digits, trims zeros, cuts the coefficient to 18 digits
 * with the help of RoundsUp, and applies the sign last. Value parses again on each call.
 */
#include "foundation/cache/SerializableDecimal.h"

#include <cstddef>
#include <string_view>

#include "engine/core/Exceptions.h"

namespace {

// The coefficient must fit a long long; 18 digits always do, with room for
// the carry of rounding up.
constexpr std::size_t MAX_PARSED_DIGITS = 18;

[[noreturn]] void ThrowFormat() {
    throw engine::FormatException("Input string was not in a correct format.");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether dropping `dropped` (the digits after `kept`) rounds `kept` up, halves
// going to the even neighbour.
bool RoundsUp(std::string_view kept, std::string_view dropped) {
    if (dropped.empty() || dropped.front() < '5')
        return false;
    // Anything nonzero after a leading 5 is more than half, so "51" rounds up whatever `kept` ends
    // in.
    if (dropped.front() > '5' || dropped.find_first_not_of('0', 1) != std::string_view::npos)
        return true;
    // Exactly half: a kept 7 goes up to 8, a kept 8 stays.
    return (kept.back() - '0') % 2 == 1;
}

}  // namespace

SerializableDecimal::Decimal SerializableDecimal::Value() const {
    return Parse(_valAsString);
}

SerializableDecimal::Decimal SerializableDecimal::Parse(const std::string& text) {
    std::string_view rest(text);
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+'))
        rest.remove_prefix(1);

    std::string digits;
    int exponent = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (const char c : rest) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (IsDigit(c)) {
            seenDigit = true;
            if (seenPoint)
                --exponent;
            // Leading zeros are not stored but still move the exponent: "0.05" becomes 5 with
            // exponent -2.
            if (!digits.empty() || c != '0')
                digits += c;
        } else {
            ThrowFormat();
        }
    }
    if (!seenDigit)
        ThrowFormat();

    // "12.50" goes from 1250 and -2 to 125 and -1, so trailing zeros don't use up the 18 digits.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (digits.empty())
        return Decimal(0);
    bool up = false;
    if (digits.size() > MAX_PARSED_DIGITS) {
        const std::string_view all(digits);
        up = RoundsUp(all.substr(0, MAX_PARSED_DIGITS), all.substr(MAX_PARSED_DIGITS));
        // Each dropped digit is a factor of ten: 20 digits lose two and gain 2 here.
        exponent += static_cast<int>(digits.size() - MAX_PARSED_DIGITS);
        digits.resize(MAX_PARSED_DIGITS);
    }
    const Decimal magnitude =
        Decimal(std::stoll(digits) + (up ? 1 : 0)) * Decimal::PowerOfTen(exponent);
    return negative ? -magnitude : magnitude;
}
