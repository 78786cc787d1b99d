/*
 * Turns calendar fields into a single count of 100 ns ticks since 0001-01-01 and back, and moves
 * values between universal and local time. TryCreate holds the field checks and the forward
 * calculation; GetDate does the reverse for Year, Month and Day, while the time of day comes
 * straight from the ticks by division. Zone conversions ask the C library for the offset in force
 * at a given instant, so their results depend on the machine's time zone.
 */
#include "foundation/time/DateTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>

#include "engine/core/Exceptions.h"

namespace {

// Entry month - 1 is the number of days before that month. The thirteenth entry, the length of the
// year, lets DaysInMonth take a difference for December and ends the month search in GetDate.
constexpr std::array<int, 13> DAYS_BEFORE_MONTH = {0,   31,  59,  90,  120, 151, 181,
                                                   212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DAYS_BEFORE_MONTH_LEAP = {0,   31,  60,  91,  121, 152, 182,
                                                        213, 244, 274, 305, 335, 366};

constexpr std::int64_t DAYS_PER_400_YEARS = 146'097;
constexpr std::int64_t DAYS_PER_100_YEARS = 36'524;
constexpr std::int64_t DAYS_PER_4_YEARS = 1'461;
constexpr std::int64_t DAYS_PER_YEAR = 365;

// Floor division: the instants before 1970 must round towards the past.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    // Expects a positive divisor. One tick before 1970 is -1 / 10'000'000, which C++ truncates to
    // 0; the correction gives second -1, that is 23:59:59 on the day before.
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Near either end of the calendar a zone shift can leave the range. Clamping makes conversions
// stop at the first or last tick, where the constructor would throw.
std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::MAX_TICKS);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    // Tested apart from the other fields so that the exception names the parameter; TryCreate
    // would only report a general failure.
    if (millisecond < 0 || millisecond > 999) {
        throw engine::ArgumentOutOfRangeException("millisecond");
    }
    if (!TryCreate(year, month, day, hour, minute, second, millisecond * TICKS_PER_MILLISECOND,
                   kind, *this)) {
        throw engine::ArgumentOutOfRangeException(
            {},
            "Year, Month, Day, Hour, Minute and Second parameters describe an "
            "un-representable DateTime.");
    }
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MAX_TICKS) {
        throw engine::ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

bool DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                         std::int64_t fractionTicks, DateTimeKind kind, DateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return false;
    // The month must already be known to be 1 to 12 here, because DaysInMonth throws for others
    // and this method reports bad fields by returning false.
    if (day < 1 || day > DaysInMonth(year, month))
        return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    if (fractionTicks < 0 || fractionTicks >= TICKS_PER_SECOND)
        return false;
    const auto& before = IsLeapYear(year) ? DAYS_BEFORE_MONTH_LEAP : DAYS_BEFORE_MONTH;
    // Whole days before the date: 1970-01-01 gives 719'162 + 0 + 1 - 1, the day count behind
    // UNIX_EPOCH_TICKS.
    std::int64_t days = DaysBeforeYear(year) + before[month - 1] + day - 1;
    result._ticks = days * TICKS_PER_DAY + hour * TICKS_PER_HOUR + minute * TICKS_PER_MINUTE +
                    second * TICKS_PER_SECOND + fractionTicks;
    result._kind = kind;
    return true;
}

DateTime DateTime::UtcNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            sinceEpoch);
    return DateTime(ClampTicks(UNIX_EPOCH_TICKS + ticks.count()), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw engine::ArgumentOutOfRangeException("month");
    const auto& before = IsLeapYear(year) ? DAYS_BEFORE_MONTH_LEAP : DAYS_BEFORE_MONTH;
    return before[month] - before[month - 1];
}

int DateTime::Year() const {
    return GetDate().year;
}
int DateTime::Month() const {
    return GetDate().month;
}
int DateTime::Day() const {
    return GetDate().day;
}
// Tick 0 is a midnight, so the time of day needs no calendar: the total hours modulo 24 are the
// hour, and the smaller units work alike.
int DateTime::Hour() const {
    return static_cast<int>(_ticks / TICKS_PER_HOUR % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(_ticks / TICKS_PER_MINUTE % 60);
}
int DateTime::Second() const {
    return static_cast<int>(_ticks / TICKS_PER_SECOND % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(_ticks / TICKS_PER_MILLISECOND % 1000);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    if ((ticks > 0 && _ticks > MAX_TICKS - ticks) || (ticks < 0 && _ticks < -ticks)) {
        throw engine::ArgumentOutOfRangeException(
            "value", "The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc)
        return *this;
    return DateTime(ClampTicks(_ticks - LocalUtcOffsetTicks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local)
        return *this;
    return DateTime(ClampTicks(_ticks + LocalOffsetTicksAtUtc(_ticks)), DateTimeKind::Local);
}

std::int64_t DateTime::LocalUtcOffsetTicks() const {
    if (_kind == DateTimeKind::Utc)
        return LocalOffsetTicksAtUtc(_ticks);
    // A local reading: the offset of the instant it names. Guess the instant from
    // the offset at the reading itself, then take the offset there; this lands
    // on the right side of a daylight-saving change but for the hour it skips.
    std::int64_t guess = ClampTicks(_ticks - LocalOffsetTicksAtUtc(_ticks));
    // Suppose the offset goes from +1 to +2 hours at 01:00 universal time. The reading 01:30 is
    // first looked up as if universal, giving +2 and a guess of 23:30 the day before; the offset
    // there is +1, the right one for 01:30.
    return LocalOffsetTicksAtUtc(guess);
}

DateTime::Date DateTime::GetDate() const {
    // Whole 400-, 100-, 4- and 1-year cycles since 0001-01-01; the last year of
    // a 100- or 4-year cycle holds the extra day.
    std::int64_t days = _ticks / TICKS_PER_DAY;
    std::int64_t cycles400 = days / DAYS_PER_400_YEARS;
    days -= cycles400 * DAYS_PER_400_YEARS;
    // The last day of a 400-year cycle has index 146'096, and 146'096 / 36'524 is 4, one century
    // too many. Capped at 3, it stays in the fourth century; the cap on years below does the same
    // for day 1'460 of a 4-year cycle. Together they give 0400-12-31 and not a day in year 401.
    std::int64_t cycles100 = std::min<std::int64_t>(days / DAYS_PER_100_YEARS, 3);
    days -= cycles100 * DAYS_PER_100_YEARS;
    std::int64_t cycles4 = days / DAYS_PER_4_YEARS;
    days -= cycles4 * DAYS_PER_4_YEARS;
    std::int64_t years = std::min<std::int64_t>(days / DAYS_PER_YEAR, 3);
    days -= years * DAYS_PER_YEAR;

    int year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
    const auto& before = IsLeapYear(year) ? DAYS_BEFORE_MONTH_LEAP : DAYS_BEFORE_MONTH;
    int month = 1;
    while (before[month] <= days)
        ++month;
    return {year, month, static_cast<int>(days - before[month - 1]) + 1};
}

std::int64_t DateTime::DaysBeforeYear(int year) {
    std::int64_t y = year - 1;
    // Counts the leap days of the years already completed: every fourth, less the centuries, plus
    // every fourth century.
    return y * 365 + y / 4 - y / 100 + y / 400;
}

std::int64_t DateTime::LocalOffsetTicksAtUtc(std::int64_t utcTicks) {
    auto seconds =
        static_cast<std::time_t>(FloorDivide(utcTicks - UNIX_EPOCH_TICKS, TICKS_PER_SECOND));
    std::tm local{};
    // When the C library cannot convert the instant, local time is taken to equal universal time.
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    // tm_gmtoff is in seconds east of universal time with daylight saving included, so it is
    // positive where local clocks are ahead.
    return static_cast<std::int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
}
