/*
 * Pins down how date and time text is read and written, in ticks of 100 nanoseconds. Parse cases
 * are rows of text, pattern and expected reading that go through Check, which picks the exact or
 * the general reader by whether a pattern is given. Formatting is compared with literal text,
 * under several time zones for local values. A last test joins both directions by sending random
 * instants through Format and back through both readers.
 */
#include "foundation/time/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Exceptions.h"
#include "tests/foundation/time/ScopedTimeZone.h"

namespace {

// K stands for the zone: Z for universal time, an offset such as +02:00 for local time, nothing
// for an unspecified kind. Each f is one fraction digit.
constexpr const char* WHOLE = "yyyy-MM-ddTHH:mm:ssK";
constexpr const char* TENTHS = "yyyy-MM-ddTHH:mm:ss.fK";
constexpr const char* HUNDREDTHS = "yyyy-MM-ddTHH:mm:ss.ffK";
constexpr const char* MILLIS = "yyyy-MM-ddTHH:mm:ss.fffK";

// What a text should read as: the reading in ticks and its kind.
struct Expected {
    std::int64_t ticks;
    DateTimeKind kind;
};

// Builds the expected ticks from separate fields through TryCreate, so no text parsing is involved
// in the expected side. The fraction is in ticks, ten million to the second: .12 s is 1'200'000.
Expected At(int year, int month, int day, int hour, int minute, int second,
            std::int64_t fractionTicks, DateTimeKind kind) {
    DateTime value;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(
        DateTime::TryCreate(year, month, day, hour, minute, second, fractionTicks, kind, value));
    return {value.Ticks(), kind};
}

Expected Utc(int year, int month, int day, int hour, int minute, int second,
             std::int64_t fractionTicks = 0) {
    return At(year, month, day, hour, minute, second, fractionTicks, DateTimeKind::Utc);
}

Expected Unspecified(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                     std::int64_t fractionTicks = 0) {
    return At(year, month, day, hour, minute, second, fractionTicks, DateTimeKind::Unspecified);
}

struct ParseCase {
    const char* text;
    const char* pattern;  // null: the general reader
    // Empty means that the reader must refuse the text.
    std::optional<Expected> expected;
};

// Runs one row through the reader it asks for. The trace names text and pattern, since a failure
// inside this shared function would otherwise not tell which row caused it.
void Check(const ParseCase& c) {
    SCOPED_TRACE(testing::Message()
                 << '"' << c.text << "\" by " << (c.pattern ? c.pattern : "general"));
    // A start value that no row expects: a reader that succeeds without setting ticks or kind is
    // caught, and so is one that writes ticks before it fails.
    DateTime result(12345, DateTimeKind::Local);
    bool parsed = c.pattern ? DateTimeFormat::TryParseExact(c.text, c.pattern, result)
                            : DateTimeFormat::TryParse(c.text, result);
    // A mismatch leaves only this call, so the caller's loop still goes on to the next row.
    ASSERT_EQ(parsed, c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(result.Ticks(), c.expected->ticks);
        EXPECT_EQ(result.Kind(), c.expected->kind);
    } else {
        EXPECT_EQ(result.Ticks(), 12345) << "a failed parse leaves the result alone";
    }
}

TEST(DateTimeFormatTest, ExactPatternsReadTheirFormAndAdjustToUniversalTime) {
    // An offset is subtracted to reach universal time: 09:08:09+02:00 gives 07:08:09, and
    // 01:08:09-05:30 gives 06:38:09. The result, not the reading, has to lie in the range, and its
    // ends belong to it: 0001-01-01T00:30:00+00:30 lands exactly on tick 0.
    const ParseCase cases[] = {
        {"2024-03-05T07:08:09Z", WHOLE, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T07:08:09.1Z", TENTHS, Utc(2024, 3, 5, 7, 8, 9, 1'000'000)},
        {"2024-03-05T07:08:09.12Z", HUNDREDTHS, Utc(2024, 3, 5, 7, 8, 9, 1'200'000)},
        {"2024-03-05T07:08:09.123Z", MILLIS, Utc(2024, 3, 5, 7, 8, 9, 1'230'000)},
        {"2024-03-05T07:08:09.000Z", MILLIS, Utc(2024, 3, 5, 7, 8, 9)},
        // Offsets are converted to universal time, across midnight and years too.
        {"2024-03-05T09:08:09+02:00", WHOLE, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T01:08:09-05:30", WHOLE, Utc(2024, 3, 5, 6, 38, 9)},
        {"2024-03-05T00:30:00+01:00", WHOLE, Utc(2024, 3, 4, 23, 30, 0)},
        {"2023-12-31T23:00:00-01:00", WHOLE, Utc(2024, 1, 1, 0, 0, 0)},
        {"2024-03-05T07:08:09+00:00", WHOLE, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T07:08:09-00:00", WHOLE, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T21:00:00+14:00", WHOLE, Utc(2024, 3, 5, 7, 0, 0)},
        {"2024-03-05T09:08:09.5+02:00", TENTHS, Utc(2024, 3, 5, 7, 8, 9, 5'000'000)},
        // No designator: as read, unspecified.
        {"2024-03-05T07:08:09", WHOLE, Unspecified(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T07:08:09.12", HUNDREDTHS, Unspecified(2024, 3, 5, 7, 8, 9, 1'200'000)},
        // Leap days and the ends of the range.
        {"2024-02-29T12:00:00Z", WHOLE, Utc(2024, 2, 29, 12, 0, 0)},
        {"2000-02-29T00:00:00Z", WHOLE, Utc(2000, 2, 29, 0, 0, 0)},
        {"0001-01-01T00:00:00Z", WHOLE, Utc(1, 1, 1, 0, 0, 0)},
        {"0001-01-01T00:30:00+00:30", WHOLE, Utc(1, 1, 1, 0, 0, 0)},
        {"9999-12-31T23:59:59Z", WHOLE, Utc(9999, 12, 31, 23, 59, 59)},
    };
    for (const ParseCase& c : cases)
        Check(c);
}

TEST(DateTimeFormatTest, ExactPatternsRefuseEverythingElse) {
    // Range checks apply after the offset: 9999-12-31T23:59:59-00:01 is a valid reading, but a
    // minute more of universal time leaves the range. The full-width digit is a literal of its own
    // because a hex escape takes every hex digit that follows, so "\x92" joined to "024" would
    // become one oversized escape.
    const char* const wholeFails[] = {
        "",
        "2024-03-05T07:08:09.1Z",  // a fraction the pattern does not have
        "2024-02-30T00:00:00Z",    // days the month does not have
        "2023-02-29T00:00:00Z",
        "1900-02-29T00:00:00Z",
        "2024-04-31T00:00:00Z",
        "2024-13-01T00:00:00Z",  // fields out of range
        "2024-00-10T00:00:00Z",
        "2024-01-00T00:00:00Z",
        "2024-01-32T00:00:00Z",
        "2024-01-01T24:00:00Z",
        "2024-01-01T23:60:00Z",
        "2024-01-01T23:59:60Z",
        "0000-01-01T00:00:00Z",
        "0001-01-01T00:00:00+00:01",  // results outside the range
        "9999-12-31T23:59:59-00:01",
        "2024-03-05T07:08:09+14:01",  // offsets beyond 14 hours or malformed
        "2024-03-05T07:08:09+15:00",
        "2024-03-05T07:08:09+02:60",
        "2024-03-05T07:08:09+0200",
        "2024-03-05T07:08:09+02",
        "2024-03-05T07:08:09+2:00",
        "2024-03-05T07:08:09+02:00:00",
        "2024-03-05T07:08:09 +02:00",
        "2024-3-05T07:08:09Z",  // the shape: digits, separators, letters, space
        "24-03-05T07:08:09Z",
        "20240-03-05T07:08:09Z",
        "2024-03-05 07:08:09Z",
        "2024-03-05t07:08:09Z",
        "2024-03-05T07:08:09z",
        "2024/03/05T07:08:09Z",
        " 2024-03-05T07:08:09Z",
        "2024-03-05T07:08:09Z ",
        "2024-03-05T07:08:09ZZ",
        "2024-03-05T07:08",
        "-2024-03-05T07:08:09Z",
        "2024-03-05T07:08:0xZ",
        "\xEF\xBC\x92"
        "024-03-05T07:08:09Z",  // a full-width digit
    };
    for (const char* text : wholeFails)
        Check({text, WHOLE, std::nullopt});
    // The number of fraction digits must equal the number of f letters; neither fewer nor more are
    // taken, and a point without digits fails too.
    Check({"2024-03-05T07:08:09.Z", TENTHS, std::nullopt});
    Check({"2024-03-05T07:08:09.12Z", TENTHS, std::nullopt});
    Check({"2024-03-05T07:08:09.1Z", HUNDREDTHS, std::nullopt});
    Check({"2024-03-05T07:08:09.1234Z", MILLIS, std::nullopt});
    Check({"2024-03-05T07:08:09Z", MILLIS, std::nullopt});
}

TEST(DateTimeFormatTest, TheGeneralReaderTakesCommonFormsAndRefusesGarbage) {
    // The general reader takes any number of fraction digits and rounds to the nearest tick:
    // .12345678 is 1'234'567.8 ticks and becomes 1'234'568, while .12345674999 stays at 1'234'567.
    // Rounding may carry through all fields, as .99999995 on New Year's Eve gives the next year.
    // With slashes and the year last, the month comes first: 03/05/2024 is 5 March.
    const ParseCase cases[] = {
        {"2024-03-05T07:08:09.1234Z", nullptr, Utc(2024, 3, 5, 7, 8, 9, 1'234'000)},
        {"2024-03-05T07:08:09.1234567Z", nullptr, Utc(2024, 3, 5, 7, 8, 9, 1'234'567)},
        {"2024-03-05T07:08:09.12345678Z", nullptr, Utc(2024, 3, 5, 7, 8, 9, 1'234'568)},
        {"2024-03-05T07:08:09.12345674999Z", nullptr, Utc(2024, 3, 5, 7, 8, 9, 1'234'567)},
        {"2024-12-31T23:59:59.99999995Z", nullptr, Utc(2025, 1, 1, 0, 0, 0)},
        {"2024-03-05T07:08:09Z", nullptr, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T07:08:09+0200", nullptr, Utc(2024, 3, 5, 5, 8, 9)},
        {"2024-03-05T07:08:09 +2", nullptr, Utc(2024, 3, 5, 5, 8, 9)},
        {"2024-03-05T07:08:09-01:30", nullptr, Utc(2024, 3, 5, 8, 38, 9)},
        {"2024-03-05 07:08:09 GMT", nullptr, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05 07:08:09 UTC", nullptr, Utc(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05", nullptr, Unspecified(2024, 3, 5)},
        {"  2024-3-5   7:08  ", nullptr, Unspecified(2024, 3, 5, 7, 8)},
        {"2024/3/5 7:08:09", nullptr, Unspecified(2024, 3, 5, 7, 8, 9)},
        {"03/05/2024 07:08:09", nullptr, Unspecified(2024, 3, 5, 7, 8, 9)},
        {"3/5/2024", nullptr, Unspecified(2024, 3, 5)},
        {"2024-02-29T23:59:59", nullptr, Unspecified(2024, 2, 29, 23, 59, 59)},
    };
    for (const ParseCase& c : cases)
        Check(c);

    // Near misses of the accepted forms: the hour may have one digit but minutes and seconds need
    // two, GMT and UTC pass but PST does not, and date separators may not be mixed. The last row
    // fails only because rounding its fraction carries past the end of 9999.
    const char* const fails[] = {"",
                                 "   ",
                                 "bad",
                                 "2024",
                                 "2024-03",
                                 "2024-03-05T",
                                 "2024-03-05T07",
                                 "2024-03-05T7:8",
                                 "2024-03-05T07:08:9",
                                 "2024-03-05T07:08:09.",
                                 "2024-03-05T07:08:09.Z",
                                 "2024-02-30",
                                 "2023-02-29T00:00:00",
                                 "2024-03-05T24:00:00",
                                 "2024-03-05T07:08:09+15:00",
                                 "2024-03-05T07:08:09+123",
                                 "2024-03-05T07:08:09 PST",
                                 "2024-03-05T07:08:09Z junk",
                                 "05/03/24",
                                 "2024-03/05",
                                 "0001-01-01T00:00:00+01:00",
                                 "9999-12-31T23:59:59.99999995Z"};
    for (const char* text : fails)
        Check({text, nullptr, std::nullopt});
}

TEST(DateTimeFormatTest, FormatsByPatternWithTheZoneOfTheKind) {
    DateTime utc(2024, 3, 5, 7, 8, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(DateTimeFormat::Format(utc, WHOLE), "2024-03-05T07:08:09Z");
    // The value holds .25 s; cutting gives .2 where rounding half up would give .3.
    EXPECT_EQ(DateTimeFormat::Format(utc, TENTHS), "2024-03-05T07:08:09.2Z");
    EXPECT_EQ(DateTimeFormat::Format(utc, MILLIS), "2024-03-05T07:08:09.250Z");
    // 250 ms are 2'500'000 ticks, and 9'999 more make 2'509'999, so seven digits show a value to
    // the single tick.
    EXPECT_EQ(DateTimeFormat::Format(utc.AddTicks(9'999), "ss.fffffff"), "09.2509999")
        << "fraction digits are cut, not rounded";
    EXPECT_EQ(DateTimeFormat::Format(utc.WithKind(DateTimeKind::Unspecified), WHOLE),
              "2024-03-05T07:08:09");
    EXPECT_EQ(DateTimeFormat::Format(DateTime(), WHOLE), "0001-01-01T00:00:00");
    // Rounding .9999999 to three digits would carry into the year 10000, which has no four-digit
    // form.
    EXPECT_EQ(DateTimeFormat::Format(DateTime::MaxValue(), MILLIS), "9999-12-31T23:59:59.999");

    // WithKind keeps the reading and changes only the kind, so the blocks below print the same
    // 07:08:09 with whatever offset the current zone has.
    DateTime local = utc.WithKind(DateTimeKind::Local);
    {
        // Zone strings of this kind count hours west of Greenwich as positive, so "XST-02" is two
        // hours ahead of universal time and prints +02:00. The braces end one zone before the next
        // begins.
        ScopedTimeZone zone("XST-02");
        EXPECT_EQ(DateTimeFormat::Format(local, WHOLE), "2024-03-05T07:08:09+02:00");
    }
    {
        ScopedTimeZone zone("XST+05:30");
        EXPECT_EQ(DateTimeFormat::Format(local, WHOLE), "2024-03-05T07:08:09-05:30");
    }
    {
        ScopedTimeZone zone("UTC0");
        EXPECT_EQ(DateTimeFormat::Format(local, WHOLE), "2024-03-05T07:08:09+00:00");
    }
    {
        // The offset belongs to the formatted date, not to today: summer time runs from the last
        // Sunday of March to the last Sunday of October, so 5 March gets +01:00 and 5 July +02:00.
        ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(DateTimeFormat::Format(local, WHOLE), "2024-03-05T07:08:09+01:00");
        EXPECT_EQ(
            DateTimeFormat::Format(DateTime(2024, 7, 5, 0, 0, 0, 0, DateTimeKind::Local), WHOLE),
            "2024-07-05T00:00:00+02:00");
    }

    // A letter repeated an unsupported number of times is an error, not literal text. Eight f
    // letters would ask for more digits than a tick can hold.
    for (const char* pattern : {"yy", "yyyyy", "M", "MMM", "d", "H", "m", "s", "ffffffff", "KK"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(DateTimeFormat::Format(utc, pattern), engine::FormatException);
    }
}

TEST(DateTimeFormatTest, FormattedTextReadsBackToTheSameValue) {
    // The fixed seed makes a failure repeatable. The distribution includes both of its ends, so
    // each draw is a valid tick count.
    std::mt19937_64 generator(7);
    std::uniform_int_distribution<std::int64_t> ticks(0, DateTime::MAX_TICKS);
    // An offset with a quarter hour makes the minutes of the offset matter in the local half of
    // the loop.
    ScopedTimeZone zone("XST-03:15");
    for (int i = 0; i < 20000; ++i) {
        DateTime utc(ticks(generator), DateTimeKind::Utc);
        // Seven fraction digits hold every tick; with fewer, the exact comparison below would fail
        // for most draws.
        std::string text = DateTimeFormat::Format(utc, "yyyy-MM-ddTHH:mm:ss.fffffffK");
        DateTime back;
        ASSERT_TRUE(DateTimeFormat::TryParseExact(text, "yyyy-MM-ddTHH:mm:ss.fffffffK", back))
            << text;
        ASSERT_EQ(back.Ticks(), utc.Ticks()) << text;
        ASSERT_EQ(back.Kind(), DateTimeKind::Utc);

        // Local readings carry their offset and come back as the same instant.
        DateTime local = utc.ToLocalTime();
        // ToLocalTime stops at the ends of the range. A stopped reading no longer stands for the
        // original instant, so comparing it would fail wrongly.
        if (local.Ticks() == DateTime::MAX_TICKS || local.Ticks() == 0)
            continue;
        text = DateTimeFormat::Format(local, "yyyy-MM-ddTHH:mm:ss.fffffffK");
        // This half goes through the general reader, which turns the printed offset back into
        // universal time; the half above uses the exact one.
        ASSERT_TRUE(DateTimeFormat::TryParse(text, back)) << text;
        ASSERT_EQ(back.Ticks(), utc.Ticks()) << text;
    }
}

}  // namespace
