#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/time/DateTime.h"

// The date-time text of stored and exchanged data: ISO 8601 with a zone
// designator ("Z" for universal time, the offset for local time, nothing for
// unspecified), read and written the same way whatever the player's locale.
class DateTimeUtility {
public:
    class NewestDateTimeComparer;
    class SerializableTime;

    DateTimeUtility() = delete;

    // The forms accepted exactly, tried in this order; the first is the one written.
    static constexpr std::array<std::string_view, 4> FORMAT_STRINGS = {
        "yyyy-MM-ddTHH:mm:ssK",
        "yyyy-MM-ddTHH:mm:ss.fK",
        "yyyy-MM-ddTHH:mm:ss.ffK",
        "yyyy-MM-ddTHH:mm:ss.fffK",
    };
    static constexpr std::string_view FORMAT_STRING = FORMAT_STRINGS[0];

    // Reads one of FORMAT_STRINGS exactly, else the lenient general form, adjusted
    // to universal time (see DateTimeFormat). On failure leaves a breadcrumb,
    // reports a handled ArgumentException, sets the default date-time and
    // returns false.
    static bool TryParseDateTime(std::string_view timeString, DateTime& parsedDateTime);

    // FORMAT_STRING: whole seconds, zone designator by the value's kind.
    static std::string FormatAsDateTime(const DateTime& dateTime);

    // The parsed value; engine::NotSupportedException when the text does not
    // parse (already reported) or parses to the default date-time.
    static DateTime GetParsedDateTime(std::string_view valueToParse);

    // 1970-01-01 00:00:00 universal time plus the seconds, rounded to the nearest
    // millisecond; engine::ArgumentOutOfRangeException when the result is not a
    // date-time (or the argument is not a finite number).
    static DateTime GetUtcDateTimeFromUnixTimeStamp(double secondsSinceEpoch);

    // Seconds with fraction since 1970-01-01 00:00:00. The kind is not looked
    // at: a local reading is taken as if it were universal time.
    static double GetUnixTimeStampFromUtcDateTime(const DateTime& utcDateTime);
};

// Orders date-times newest first.
class DateTimeUtility::NewestDateTimeComparer {
public:
    // Negative when x is later than y.
    int Compare(const DateTime& x, const DateTime& y) const { return y.CompareTo(x); }
    // For the standard algorithms: whether x goes before y.
    bool operator()(const DateTime& x, const DateTime& y) const { return Compare(x, y) < 0; }
};
