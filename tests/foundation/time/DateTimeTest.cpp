/*
 * Tests the calendar arithmetic, comparison and zone conversion of a value made of a tick count
 * and a kind. One test walks every day of the range against a calendar counted by hand; the others
 * use fixed points, field limits and named zones. Equality compares ticks alone, so tests that
 * care about the kind check it separately. Tests that depend on local time set a zone first and
 * keep it until they end.
 */
#include "foundation/time/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/Exceptions.h"
#include "tests/foundation/time/ScopedTimeZone.h"

namespace {

TEST(DateTimeTest, EveryDayOfTheRangeMapsToItsTicksAndBack) {
    // Walk the calendar by hand from 0001-01-01 and check both directions.
    int year = 1;
    int month = 1;
    int day = 1;
    // MAX_TICKS is one tick short of 3'652'059 whole days, so the loop runs for day numbers 0 to
    // 3'652'058.
    for (std::int64_t days = 0; days * DateTime::TICKS_PER_DAY <= DateTime::MAX_TICKS; ++days) {
        // The last tick of the day: a field computation that rounds up would already show the next
        // date. On the final day this is MAX_TICKS itself, so the constructor still accepts it.
        // TryCreate below covers the first tick of the same day.
        DateTime value(days * DateTime::TICKS_PER_DAY + DateTime::TICKS_PER_DAY - 1);
        ASSERT_EQ(value.Year(), year) << days;
        ASSERT_EQ(value.Month(), month) << days;
        ASSERT_EQ(value.Day(), day) << days;
        DateTime built;
        ASSERT_TRUE(DateTime::TryCreate(year, month, day, 0, 0, 0, 0, DateTimeKind::Utc, built));
        ASSERT_EQ(built.Ticks(), days * DateTime::TICKS_PER_DAY);

        // DaysInMonth sees the month of the day just checked, before month and year move on, so it
        // is not asked for month 13 or year 10000.
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    EXPECT_EQ(year, 10000) << "the walk ends with the last day of 9999";
}

TEST(DateTimeTest, LeapYearsFollowTheGregorianRules) {
    // Years divisible by 100 are leap years only if 400 divides them too: 1900 and 2100 are not,
    // 400 and 2000 are.
    const std::pair<int, bool> years[] = {{4, true},     {100, false},  {400, true},
                                          {1900, false}, {2000, true},  {2023, false},
                                          {2024, true},  {2100, false}, {9996, true}};
    for (const auto& [year, leap] : years) {
        SCOPED_TRACE(year);
        EXPECT_EQ(DateTime::IsLeapYear(year), leap);
        EXPECT_EQ(DateTime::DaysInMonth(year, 2), leap ? 29 : 28);
    }
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), engine::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, FieldsAndTicksOfFixedPoints) {
    // 719'162 days lie between 0001-01-01 and 1970-01-01; times 864'000'000'000 ticks a day, that
    // gives this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::UnixEpoch().Kind(), DateTimeKind::Utc);

    DateTime value(2024, 2, 29, 23, 59, 58, 250, DateTimeKind::Local);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 23);
    EXPECT_EQ(value.Minute(), 59);
    EXPECT_EQ(value.Second(), 58);
    EXPECT_EQ(value.Millisecond(), 250);
    // The whole part below a second in ticks, not what is left after the milliseconds: 250 ms
    // times 10'000.
    EXPECT_EQ(value.FractionTicks(), 2'500'000);
    EXPECT_EQ(value.Kind(), DateTimeKind::Local);

    DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Ticks(), 3'155'378'975'999'999'999);
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Hour(), 23);
    EXPECT_EQ(max.Second(), 59);
    EXPECT_EQ(max.FractionTicks(), 9'999'999);

    // A default value is tick 0, which is a real date and cannot be told apart from an explicit
    // 0001-01-01.
    DateTime min;
    EXPECT_EQ(min.Ticks(), 0);
    EXPECT_EQ(min.Year(), 1);
    EXPECT_EQ(min.Month(), 1);
    EXPECT_EQ(min.Day(), 1);
    EXPECT_EQ(min.Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, FieldsOutsideTheirRangesAreRefused) {
    struct Fields {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row breaks one field and keeps the others valid, so a missing check for that field
    // shows up as a row that does not throw. The day limit depends on month and year: 29 February
    // fails in 2023 and 1900.
    const Fields invalid[] = {
        {0, 1, 1, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0},   {2024, 2, 30, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},    {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0, -1}};
    for (const Fields& f : invalid) {
        SCOPED_TRACE(testing::Message()
                     << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute
                     << ":" << f.second << "." << f.millisecond);
        EXPECT_THROW(DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond),
                     engine::ArgumentOutOfRangeException);
    }
    // The largest fraction is 9'999'999 ticks, so a full second is one too many. Unlike the
    // constructor, TryCreate answers with false and leaves its output as it was.
    DateTime untouched(5);
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 0, 0, DateTime::TICKS_PER_SECOND,
                                     DateTimeKind::Utc, untouched));
    EXPECT_EQ(untouched.Ticks(), 5);

    EXPECT_THROW(DateTime(-1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MAX_TICKS + 1), engine::ArgumentOutOfRangeException);
    // AddTicks refuses to leave the range, whereas the zone conversions stop at its ends.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime().AddTicks(-1), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(DateTime::MaxValue().AddTicks(-DateTime::MAX_TICKS).Ticks(), 0);
}

TEST(DateTimeTest, ComparisonLooksAtTheReadingNotTheKind) {
    DateTime utc(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    DateTime local(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Local);
    // Same reading, different kinds: equal, although in most zones the two are different instants.
    // Convert both to one kind before comparing instants.
    EXPECT_EQ(utc, local);
    EXPECT_EQ(utc.CompareTo(local), 0);
    DateTime later = utc.AddTicks(1);
    EXPECT_LT(utc, later);
    EXPECT_EQ(utc.CompareTo(later), -1);
    EXPECT_EQ(later.CompareTo(utc), 1);
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, ConvertsBetweenUniversalAndLocalTimeByTheLocalZone) {
    ScopedTimeZone zone("XST-02");
    DateTime utc(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    // Needed beside the next line, since equality would not notice a wrong kind.
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 3, 5, 9, 8, 9));
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    // Converting to the kind a value already has must not shift it a second time.
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());

    // An unspecified value is local time to ToUniversalTime, universal to ToLocalTime.
    DateTime unspecified(2024, 3, 5, 7, 8, 9);
    // The same reading moves in opposite directions: 07:08:09 becomes 05:08:09 as local time made
    // universal, and 09:08:09 as universal time made local.
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 3, 5, 5, 8, 9));
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 3, 5, 9, 8, 9));

    // Conversions stop at the ends of the range rather than leaving it.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MAX_TICKS);
}

TEST(DateTimeTest, LocalOffsetFollowsDaylightSavingTime) {
    // One hour ahead of universal time in winter and two in summer, changing on the last Sundays
    // of March and October.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Local).LocalUtcOffsetTicks(),
              DateTime::TICKS_PER_HOUR);
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local).LocalUtcOffsetTicks(),
              2 * DateTime::TICKS_PER_HOUR);
    // Summer time starts at 01:00 universal time on 31 March 2024.
    EXPECT_EQ(DateTime(2024, 3, 31, 0, 59, 59, 0, DateTimeKind::Utc).ToLocalTime(),
              DateTime(2024, 3, 31, 1, 59, 59));
    // One second after the case above, the local clock jumps from 01:59:59 to 03:00:00; no local
    // reading between 02:00 and 03:00 exists on that day.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(),
              DateTime(2024, 3, 31, 3, 0, 0));
    // 03:30 lies after the jump, so two hours are taken off and not one.
    EXPECT_EQ(DateTime(2024, 3, 31, 3, 30, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 31, 1, 30, 0));
}

TEST(DateTimeTest, NowIsTheLocalReadingOfUtcNow) {
    ScopedTimeZone zone("XST-02");
    DateTime utc = DateTime::UtcNow();
    DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_GT(utc.Year(), 2000);
    // With the zone's two hours removed, only the time between the two clock reads is left. A
    // minute of slack keeps a slow machine from failing the test.
    std::int64_t apart = local.Ticks() - utc.Ticks() - 2 * DateTime::TICKS_PER_HOUR;
    EXPECT_LT(std::llabs(apart), DateTime::TICKS_PER_MINUTE);
}

}  // namespace
