/*
 * Reads date-time text into DateTime values, writes them back as text, and converts between
 * DateTime and Unix seconds. TryParseDateTime signals failure through its return value, and
 * GetParsedDateTime builds on it but throws instead. The Unix conversions never go through text:
 * they count ticks from the epoch. Nothing is kept between calls.
 */
#include "foundation/time/DateTimeUtility.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/time/DateTimeFormat.h"

bool DateTimeUtility::TryParseDateTime(std::string_view timeString, DateTime& parsedDateTime) {
    for (std::string_view format : FORMAT_STRINGS) {
        if (DateTimeFormat::TryParseExact(timeString, format, parsedDateTime))
            return true;
    }
    // Tried last, so that text in one of the exact forms is never left to the looser reading.
    if (DateTimeFormat::TryParse(timeString, parsedDateTime))
        return true;

    ErrorReporter::LeaveBreadcrumb(
        fmt::format("Time string \"{0}\" is not in the correct format. The correct format is "
                    "\"{1}\".",
                    ErrorReporter::StoredTextForBreadcrumb(timeString), FORMAT_STRING));
    ErrorReporter::LogHandledException(
        engine::ArgumentException("Attempted to parse time string in invalid format."));
    parsedDateTime = DateTime();
    return false;
}

std::string DateTimeUtility::FormatAsDateTime(const DateTime& dateTime) {
    return DateTimeFormat::Format(dateTime, FORMAT_STRING);
}

DateTime DateTimeUtility::GetParsedDateTime(std::string_view valueToParse) {
    DateTime parsed;
    // The default date-time doubles as the failure value, so text that validly spells it is
    // refused too, though without the breadcrumb and report of a failed parse.
    if (TryParseDateTime(valueToParse, parsed) && parsed != DateTime())
        return parsed;
    throw engine::NotSupportedException(
        "Could not parse string value into DateTime object. Returning default( DateTime ).");
}

DateTime DateTimeUtility::GetUtcDateTimeFromUnixTimeStamp(double secondsSinceEpoch) {
    // Whole milliseconds, halves away from zero; the bounds keep the result a
    // date-time (and the conversion to an integer defined).
    double milliseconds = std::round(secondsSinceEpoch * 1000.0);
    constexpr double MIN_MILLISECONDS =
        -static_cast<double>(DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_MILLISECOND);
    constexpr double MAX_MILLISECONDS = static_cast<double>(
        (DateTime::MAX_TICKS - DateTime::UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_MILLISECOND);
    // Written as a negated range test because every comparison with NaN is false: NaN ends up in
    // the throw along with both infinities.
    if (!(milliseconds >= MIN_MILLISECONDS && milliseconds <= MAX_MILLISECONDS)) {
        throw engine::ArgumentOutOfRangeException("secondsSinceEpoch",
                                                  "Value to add was out of range.");
    }
    // For example, 1.5 seconds gives 1500 milliseconds, which are then scaled to ticks in exact
    // integer arithmetic.
    auto ticks = static_cast<std::int64_t>(milliseconds) * DateTime::TICKS_PER_MILLISECOND;
    return DateTime(DateTime::UNIX_EPOCH_TICKS + ticks, DateTimeKind::Utc);
}

double DateTimeUtility::GetUnixTimeStampFromUtcDateTime(const DateTime& utcDateTime) {
    // Subtracting before the conversion to double keeps the large tick counts from being rounded
    // first. A time before the epoch gives a negative result.
    return static_cast<double>(utcDateTime.Ticks() - DateTime::UNIX_EPOCH_TICKS) /
           static_cast<double>(DateTime::TICKS_PER_SECOND);
}
