/*
 * Tests the helpers that parse, format and convert dates for callers, including what they report
 * when a text cannot be read. Each test runs with a fresh recorder in place of the registered
 * error reporters, so breadcrumbs and handled exceptions can be counted and compared word for
 * word. Parsing tries to succeed silently, and a failure yields the default date plus one
 * breadcrumb and one exception. The remaining tests cover Unix time stamps in seconds and a
 * comparer for newest-first sorting.
 */
#include "foundation/time/DateTimeUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/foundation/time/ScopedTimeZone.h"
#include "tests/support/ExpectThrows.h"

namespace {

using solvane::testing::ExpectThrows;

// The reporter list is shared by the whole process. SetUp replaces it for each test and TearDown
// resets it, so no recorder stays registered for tests that follow.
class DateTimeUtilityTest : public testing::Test {
protected:
    void SetUp() override { _reporter = RecordingErrorReporter::Install(); }
    void TearDown() override { ErrorReporter::ResetForTesting(); }

    RecordingErrorReporter& Reports() { return *_reporter; }

private:
    std::shared_ptr<RecordingErrorReporter> _reporter;
};

// Takes milliseconds where a fraction is needed; finer parts have to be added with AddTicks.
// Fields out of range throw.
DateTime Utc(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return DateTime(year, month, day, hour, minute, second, ms, DateTimeKind::Utc);
}

TEST_F(DateTimeUtilityTest, FormatStringsAreTheFourExactForms) {
    // Fixes the order as well as the text: index n has n fraction digits, and FORMAT_STRING equals
    // the first entry.
    EXPECT_EQ(DateTimeUtility::FORMAT_STRINGS[0], "yyyy-MM-ddTHH:mm:ssK");
    EXPECT_EQ(DateTimeUtility::FORMAT_STRINGS[1], "yyyy-MM-ddTHH:mm:ss.fK");
    EXPECT_EQ(DateTimeUtility::FORMAT_STRINGS[2], "yyyy-MM-ddTHH:mm:ss.ffK");
    EXPECT_EQ(DateTimeUtility::FORMAT_STRINGS[3], "yyyy-MM-ddTHH:mm:ss.fffK");
    EXPECT_EQ(DateTimeUtility::FORMAT_STRING, "yyyy-MM-ddTHH:mm:ssK");
}

TEST_F(DateTimeUtilityTest, ParsesExactAndGeneralFormsWithoutReporting) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // Four fraction digits and a bare date fit none of the four exact forms, so those rows pass
    // only through the general reader. The fraction .1234 s is 123 ms and 4'000 ticks.
    const Case cases[] = {
        {"2024-03-05T07:08:09Z", Utc(2024, 3, 5, 7, 8, 9), DateTimeKind::Utc},
        {"2024-03-05T07:08:09.1Z", Utc(2024, 3, 5, 7, 8, 9, 100), DateTimeKind::Utc},
        {"2024-03-05T07:08:09.12Z", Utc(2024, 3, 5, 7, 8, 9, 120), DateTimeKind::Utc},
        {"2024-03-05T07:08:09.123Z", Utc(2024, 3, 5, 7, 8, 9, 123), DateTimeKind::Utc},
        {"2024-03-05T07:08:09.1234Z", Utc(2024, 3, 5, 7, 8, 9, 123).AddTicks(4'000),
         DateTimeKind::Utc},
        {"2024-03-05T09:08:09+02:00", Utc(2024, 3, 5, 7, 8, 9), DateTimeKind::Utc},
        {"2024-03-05T07:08:09", DateTime(2024, 3, 5, 7, 8, 9), DateTimeKind::Unspecified},
        {"2024-02-29T00:00:00Z", Utc(2024, 2, 29, 0, 0, 0), DateTimeKind::Utc},
        {"2024-03-05", DateTime(2024, 3, 5), DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime parsed;
        EXPECT_TRUE(DateTimeUtility::TryParseDateTime(c.text, parsed));
        // Ticks and kind are compared separately because equality of dates ignores the kind.
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks());
        EXPECT_EQ(parsed.Kind(), c.kind);
    }
    // Checked after all rows: an exact form that does not fit must not be reported as long as a
    // later attempt reads the text.
    EXPECT_TRUE(Reports().breadcrumbs.empty());
    EXPECT_TRUE(Reports().handled.empty());
}

TEST_F(DateTimeUtilityTest, TextThatNoParserTakesIsReportedOnceAndGivesTheDefault) {
    for (const char* text : {"", "bad", "2023-02-29T00:00:00Z", "2024-03-05T07:08:09+15:00"}) {
        SCOPED_TRACE(text);
        // Cleared for each text, so that the counts of one below apply to this text alone.
        Reports().breadcrumbs.clear();
        Reports().handled.clear();
        // A real date to start with shows that a failure overwrites the output with the default.
        // DateTimeFormat's own readers leave it alone instead.
        DateTime parsed = Utc(2024, 1, 1, 0, 0, 0);
        EXPECT_FALSE(DateTimeUtility::TryParseDateTime(text, parsed));
        EXPECT_EQ(parsed.Ticks(), 0);
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
        // ASSERT, because reading element 0 of an empty list would be undefined.
        ASSERT_EQ(Reports().breadcrumbs.size(), 1u);
        EXPECT_EQ(Reports().breadcrumbs[0],
                  std::string("Time string \"") + text +
                      "\" is not in the correct format. The correct format is "
                      "\"yyyy-MM-ddTHH:mm:ssK\".");
        ASSERT_EQ(Reports().handled.size(), 1u);
        EXPECT_EQ(Reports().handled[0].type, "ArgumentException");
        EXPECT_EQ(Reports().handled[0].message,
                  "Attempted to parse time string in invalid format.");
    }
}

TEST_F(DateTimeUtilityTest, TheBreadcrumbQuotesAtMostTheStartOfALongText) {
    std::string text(5000, 'x');
    DateTime parsed;
    EXPECT_FALSE(DateTimeUtility::TryParseDateTime(text, parsed));
    ASSERT_EQ(Reports().breadcrumbs.size(), 1u);
    // No run of 201 characters but a quoted run of 200: together they show that the text is cut at
    // exactly 200 and the closing quote follows at once, with no mark for the cut.
    EXPECT_EQ(Reports().breadcrumbs[0].find(std::string(201, 'x')), std::string::npos);
    EXPECT_NE(Reports().breadcrumbs[0].find("\"" + std::string(200, 'x') + "\""),
              std::string::npos);
}

TEST_F(DateTimeUtilityTest, FormatsWholeSecondsWithTheZoneOfTheKind) {
    DateTime utc = Utc(2024, 3, 5, 7, 8, 9, 250);
    std::string text = DateTimeUtility::FormatAsDateTime(utc);
    EXPECT_EQ(text, "2024-03-05T07:08:09Z");
    DateTime back;
    ASSERT_TRUE(DateTimeUtility::TryParseDateTime(text, back));
    // Do not rely on a round trip through this format for values with a fraction: 07:08:09.250
    // comes back as 07:08:09.
    EXPECT_EQ(back, Utc(2024, 3, 5, 7, 8, 9)) << "the milliseconds are lost";

    EXPECT_EQ(DateTimeUtility::FormatAsDateTime(DateTime(2024, 3, 5, 7, 8, 9)),
              "2024-03-05T07:08:09");
    ScopedTimeZone zone("XST-02");
    DateTime local(2024, 3, 5, 9, 8, 9, 0, DateTimeKind::Local);
    text = DateTimeUtility::FormatAsDateTime(local);
    EXPECT_EQ(text, "2024-03-05T09:08:09+02:00");
    ASSERT_TRUE(DateTimeUtility::TryParseDateTime(text, back));
    // The text keeps the instant but not the local kind: 09:08:09+02:00 is read back as 07:08:09
    // universal time.
    EXPECT_EQ(back, Utc(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeUtilityTest, GetParsedDateTimeThrowsForUnparsableAndDefaultValues) {
    EXPECT_EQ(DateTimeUtility::GetParsedDateTime("2024-03-05T07:08:09Z"), Utc(2024, 3, 5, 7, 8, 9));
    // The last two texts parse well, but give tick 0, the same value a failure gives. The function
    // treats that value as a failure, so the first moment of year 1 cannot be obtained through it.
    for (const char* text : {"bad", "0001-01-01T00:00:00Z", "0001-01-01T00:00:00"}) {
        SCOPED_TRACE(text);
        // The check runs only if the expected exception was caught, so a missing one does not lead
        // to a null access.
        if (const auto exception = ExpectThrows<engine::NotSupportedException>(
                [&] { DateTimeUtility::GetParsedDateTime(text); },
                "Could not parse string value")) {
            EXPECT_STREQ(exception->what(),
                         "Could not parse string value into DateTime object. Returning default( "
                         "DateTime ).");
        }
    }
    // The recorder is not cleared inside the loop, so this count covers all three texts.
    EXPECT_EQ(Reports().handled.size(), 1u) << "only the unparsable text was reported";
}

TEST_F(DateTimeUtilityTest, UnixTimeStampsConvertBothWays) {
    DateTime epoch = DateTimeUtility::GetUtcDateTimeFromUnixTimeStamp(0);
    EXPECT_EQ(epoch, Utc(1970, 1, 1, 0, 0, 0));
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtility::GetUnixTimeStampFromUtcDateTime(epoch), 0.0);

    struct Case {
        double seconds;
        DateTime expected;
    };
    // Seconds are rounded to whole milliseconds: 0.0005 is half a millisecond and becomes 1 ms,
    // and -0.0005 becomes -1 ms, which is 23:59:59.999 on the day before. The value -62135596800
    // is 719'162 days of 86'400 seconds before 1970, the start of the range.
    const Case cases[] = {
        {1709622489.25, Utc(2024, 3, 5, 7, 8, 9, 250)},
        {1709622489.2494, Utc(2024, 3, 5, 7, 8, 9, 249)},  // to the nearest millisecond
        {1709622489.2496, Utc(2024, 3, 5, 7, 8, 9, 250)},
        {0.0005, Utc(1970, 1, 1, 0, 0, 0, 1)},  // halves away from zero
        {-0.0005, Utc(1969, 12, 31, 23, 59, 59, 999)},
        {-86400.0, Utc(1969, 12, 31, 0, 0, 0)},
        {-62135596800.0, Utc(1, 1, 1, 0, 0, 0)},
        {253402300799.999, Utc(9999, 12, 31, 23, 59, 59, 999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        DateTime value = DateTimeUtility::GetUtcDateTimeFromUnixTimeStamp(c.seconds);
        EXPECT_EQ(value.Ticks(), c.expected.Ticks());
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    }
    // The first two lie just outside the range, by one millisecond and at the first moment of year
    // 10000. The others have to be refused before any conversion to an integer, which C++ leaves
    // undefined for them; NaN also compares false with every limit.
    for (double bad : {-62135596800.001, 253402300800.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), -1e300}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DateTimeUtility::GetUtcDateTimeFromUnixTimeStamp(bad),
                     engine::ArgumentOutOfRangeException);
    }

    // Exact comparison of doubles works here because .25 and -0.5 have exact binary forms.
    EXPECT_EQ(DateTimeUtility::GetUnixTimeStampFromUtcDateTime(Utc(2024, 3, 5, 7, 8, 9, 250)),
              1709622489.25);
    EXPECT_EQ(DateTimeUtility::GetUnixTimeStampFromUtcDateTime(Utc(1969, 12, 31, 23, 59, 59, 500)),
              -0.5);
    EXPECT_EQ(DateTimeUtility::GetUnixTimeStampFromUtcDateTime(DateTime(1970, 1, 2)), 86400.0)
        << "the kind is not looked at";
    // If the local kind were converted, two hours would be missing and the result would be 79200.
    // Callers must pass universal time themselves.
    ScopedTimeZone zone("XST-02");
    EXPECT_EQ(DateTimeUtility::GetUnixTimeStampFromUtcDateTime(
                  DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Local)),
              86400.0);
}

TEST_F(DateTimeUtilityTest, NewestDateTimeComparerPutsTheLatestFirst) {
    DateTimeUtility::NewestDateTimeComparer comparer;
    std::vector<DateTime> days = {DateTime(2024, 3, 1), DateTime(2024, 3, 3), DateTime(2024, 3, 2)};
    // std::sort calls the comparer as a less-than test, so it must be true only when its first
    // date is the later one, and false for equal dates.
    std::sort(days.begin(), days.end(), comparer);
    EXPECT_EQ(days, (std::vector<DateTime>{DateTime(2024, 3, 3), DateTime(2024, 3, 2),
                                           DateTime(2024, 3, 1)}));
    // Compare follows the same reversed order: negative when the first date is newer, zero when
    // both are the same.
    EXPECT_LT(comparer.Compare(DateTime(2024, 3, 3), DateTime(2024, 3, 1)), 0);
    EXPECT_GT(comparer.Compare(DateTime(2024, 3, 1), DateTime(2024, 3, 3)), 0);
    EXPECT_EQ(comparer.Compare(DateTime(2024, 3, 1), DateTime(2024, 3, 1)), 0);
}

}  // namespace
