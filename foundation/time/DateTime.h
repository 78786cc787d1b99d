#pragma once

#include <compare>
#include <cstdint>

// Whether a date-time is universal time, the machine's local time, or neither.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day in the proleptic Gregorian calendar, from
// 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999, counted in ticks of 100 ns,
// with a kind. The default value is 0001-01-01 00:00:00, unspecified.
//
// Comparison and equality look at the ticks only, not at the kind: a universal
// and a local value with the same wall-clock reading compare equal.
class DateTime {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1'000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
    // Ticks of 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 719'162 * TICKS_PER_DAY;

    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeException for a field outside its range or a day
    // the month does not have.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException for ticks outside [0, MAX_TICKS].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    // Builds a value without throwing: false when a field is out of range.
    // `fractionTicks` is the part of the second, in ticks (0 to 9'999'999).
    static bool TryCreate(int year, int month, int day, int hour, int minute, int second,
                          std::int64_t fractionTicks, DateTimeKind kind, DateTime& result);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MAX_TICKS); }
    static DateTime UnixEpoch() { return DateTime(UNIX_EPOCH_TICKS, DateTimeKind::Utc); }
    static DateTime UtcNow();
    static DateTime Now();

    static bool IsLeapYear(int year);
    // Throws ArgumentOutOfRangeException for a month outside 1 to 12.
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // The part of the second, in ticks.
    std::int64_t FractionTicks() const { return _ticks % TICKS_PER_SECOND; }

    // Same kind; throws ArgumentOutOfRangeException when the result leaves the range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

    // Local and unspecified values are taken as local time; universal values stay.
    DateTime ToUniversalTime() const;
    // Universal and unspecified values are taken as universal time; local values stay.
    DateTime ToLocalTime() const;
    // The local zone's offset from universal time, in ticks, at the instant a
    // universal reading names (a local or unspecified value is first converted).
    std::int64_t LocalUtcOffsetTicks() const;

    int CompareTo(const DateTime& other) const {
        return _ticks < other._ticks ? -1 : (_ticks > other._ticks ? 1 : 0);
    }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a._ticks <=> b._ticks;
    }

private:
    struct Date {
        int year;
        int month;
        int day;
    };

    Date GetDate() const;
    static std::int64_t DaysBeforeYear(int year);
    static std::int64_t LocalOffsetTicksAtUtc(std::int64_t utcTicks);

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};
