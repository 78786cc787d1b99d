#pragma once

#include <string>
#include <string_view>

#include "foundation/time/DateTime.h"

// Date-time text by custom patterns, independent of any culture.
//
// Pattern letters: "yyyy" four-digit year, "MM" month, "dd" day, "HH" 24-hour
// hour, "mm" minutes, "ss" seconds, "f" to "fffffff" that many digits of the
// fraction of the second, "K" the zone designator; every other character stands
// for itself. The zone designator is "Z" for universal time, the local zone's
// signed offset "+hh:mm" or "-hh:mm" for local time and nothing for a value of
// unspecified kind.
//
// Both parsers adjust to universal time: a value with "Z" is universal, one with
// an offset is converted to universal time, one without a zone designator is left
// as read and unspecified.
class DateTimeFormat {
public:
    DateTimeFormat() = delete;

    // Fraction digits are cut, not rounded. Throws engine::FormatException for a
    // pattern letter run the list above does not have ("yy", "M").
    static std::string Format(const DateTime& value, std::string_view pattern);

    // The text must match the pattern exactly: each field exactly as many digits
    // as its letters, no white space, offsets as "+hh:mm" or "-hh:mm" of at most
    // 14 hours. False when it does not, or when a field or the result is out of range.
    static bool TryParseExact(std::string_view text, std::string_view pattern, DateTime& result);

    // The lenient reader for text that did not come in the exact form. Accepts,
    // around optional white space:
    //   a date "yyyy-M-d", "yyyy/M/d" or "M/d/yyyy",
    //   optionally followed by "T" or blanks and a time "H:mm", "H:mm:ss" or
    //   "H:mm:ss.f" with any number of fraction digits (rounded to 100 ns),
    //   optionally followed by a zone: "Z", "GMT", "UTC", "+h", "+hh:mm", "+hhmm"
    //   (or with "-").
    static bool TryParse(std::string_view text, DateTime& result);
};
