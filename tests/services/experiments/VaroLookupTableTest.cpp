/*
 * Checks which of several timed values a VaroLookupTable returns for a key, and what it reports
 * for refused inserts and failed conversions. The tests insert entries with a start and an end, or
 * an override with neither, move the clock through setup.now and read back through the string,
 * integer and boolean forms of TryGetValue. The recording reporter gathers the handled problems
 * and breadcrumbs they compare.
 */
#include "services/experiments/VaroLookupTable.h"

#include <clocale>
#include <locale>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/logging/ErrorReporter.h"
#include "services/experiments/Varo.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/services/experiments/VaroTestSetup.h"

namespace {

using KeloUtilities::Varo;
using KeloUtilities::VaroLookupTable;
using KeloUtilities::VaroLookupTableData;

// Day 21 of this month is a Monday, so At(20) lies before both starts and At(22) between them.
DateTime At(int day, int hour = 0) {
    return DateTime(2026, 12, day, hour, 0, 0, 0, DateTimeKind::Utc);
}
const DateTime MONDAY = At(21);
const DateTime WEDNESDAY = At(23);
const DateTime NEXT_YEAR = DateTime(2027, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc);

class VaroLookupTableTest : public ::testing::Test {
protected:
    // The reporter is installed first so that it receives whatever Init reports. Only breadcrumbs
    // are cleared afterwards; a handled problem from Init would upset the tests that count them.
    void SetUp() override {
        reports = RecordingErrorReporter::Install();
        setup.Init();
        reports->breadcrumbs.clear();
    }
    // Varo is reset while the recording reporter is still installed.
    void TearDown() override {
        Varo::ResetForTesting();
        ErrorReporter::ResetForTesting();
    }

    // An empty optional is allowed as the value: the entry then has a window but nothing to
    // convert.
    static VaroLookupTableData Windowed(std::optional<std::string> value, const DateTime& begins,
                                        const DateTime& ends, const char* variant) {
        return VaroLookupTableData(std::move(value), begins, ends, std::string(variant));
    }

    solvane::testing::VaroTestSetup setup;
    std::shared_ptr<RecordingErrorReporter> reports;
};

TEST_F(VaroLookupTableTest, TheNewestActiveStartWins) {
    VaroLookupTable table;
    // The later start is inserted first, so it has to win by its time and not by the order of
    // insertion.
    table.Insert("speed", Windowed("fast", WEDNESDAY, NEXT_YEAR, "b"));
    table.Insert("speed", Windowed("slow", MONDAY, NEXT_YEAR, "a"));
    struct Case {
        const char* name;
        DateTime now;
        std::optional<std::string> value;
        std::optional<std::string> variant;
    };
    // Both bounds are exclusive. At WEDNESDAY itself the lookup still gives "slow"; one tick later
    // "fast" takes over, though the older window is still open. At NEXT_YEAR both have ended.
    const Case cases[] = {
        {"before either starts", At(20), std::nullopt, std::nullopt},
        {"at Monday's very start", MONDAY, std::nullopt, std::nullopt},
        {"on Tuesday", At(22), "slow", "a"},
        {"at Wednesday's very start", WEDNESDAY, "slow", "a"},
        {"just after Wednesday starts", WEDNESDAY.AddTicks(1), "fast", "b"},
        {"at the common end", NEXT_YEAR, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.now = c.now;
        std::string value;
        std::optional<std::string> variant;
        EXPECT_EQ(table.TryGetValue("speed", value, variant), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(value, *c.value);
            EXPECT_EQ(variant, c.variant);
        }
    }
    // The clock now stands at NEXT_YEAR, where no value is active, yet the entry for the key is
    // still the one with the newest start.
    EXPECT_EQ(table.GetEntries().at("speed").value, std::optional<std::string>("fast"));
}

TEST_F(VaroLookupTableTest, AnOverrideIsAlwaysActive) {
    VaroLookupTable table;
    table.Insert("speed", VaroLookupTableData(std::string("steady")));
    // NEXT_YEAR is the moment at which the windowed entries of the other tests have ended.
    for (const DateTime& now : {At(1), NEXT_YEAR, DateTime(9999, 12, 31, 0, 0, 0, 0)}) {
        setup.now = now;
        std::string value;
        // Filled beforehand to show that the lookup clears the variant and does not merely leave
        // it alone.
        std::optional<std::string> variant = "stale";
        EXPECT_TRUE(table.TryGetValue("speed", value, variant));
        EXPECT_EQ(value, "steady");
        EXPECT_EQ(variant, std::nullopt);
    }
}

TEST_F(VaroLookupTableTest, ASecondValueForOneStartIsReportedAndDropped) {
    VaroLookupTable table;
    table.Insert("speed", Windowed("first", MONDAY, NEXT_YEAR, "a"));
    // Same key and same start, so the start time cannot order the two. The one already stored
    // stays.
    table.Insert("speed", Windowed("second", MONDAY, NEXT_YEAR, "b"));
    table.Insert("", Windowed("nameless", MONDAY, NEXT_YEAR, "a"));
    ASSERT_EQ(reports->handled.size(), 2u);
    EXPECT_EQ(reports->handled[0].type, "VaroKeyAlreadyExistsException");
    // The stored value is named before the refused one.
    EXPECT_EQ(reports->handled[0].message,
              "[Varo] Attempting to load two different values (first, second) for the same Varo "
              "parameter (speed) that have the same start time (2026-12-21T00:00:00Z). This is "
              "not permitted.");
    EXPECT_EQ(reports->handled[1].message,
              "[Varo] Attempting to insert null or empty key into a VaroLookupTable");
    std::string value;
    // The clock is not set here, so the setup's starting time must lie between MONDAY and
    // NEXT_YEAR.
    EXPECT_TRUE(table.TryGetValue("speed", value));
    EXPECT_EQ(value, "first");
    EXPECT_EQ(table.GetEntries().size(), 1u);
}

TEST_F(VaroLookupTableTest, ConversionsFollowOneFormAndAFailureDoesNotFallBack) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::optional<std::int32_t> asInt;
        std::optional<bool> asBool;
    };
    // An empty optional means that the conversion must fail. Blanks around the text are accepted
    // and the case of a boolean word is ignored. 2147483647 is the largest 32-bit signed integer,
    // so one more must fail and not wrap round.
    const Case cases[] = {
        {"digits", "42", 42, std::nullopt},
        {"signed", "-7", -7, std::nullopt},
        {"plus sign and blanks", " +8 ", 8, std::nullopt},
        {"the largest integer", "2147483647", 2147483647, std::nullopt},
        {"too large", "2147483648", std::nullopt, std::nullopt},
        {"grouped", "1,000", std::nullopt, std::nullopt},
        {"a fraction", "1.5", std::nullopt, std::nullopt},
        {"upper-case true", "TRUE", std::nullopt, true},
        {"false with blanks", "  False\t", std::nullopt, false},
        {"a word", "abc", std::nullopt, std::nullopt},
        {"one is no boolean", "1", 1, std::nullopt},
        {"no value", std::nullopt, std::nullopt, std::nullopt},
    };
    // Numbers must not read in the player's locale's form.
    struct CommaNumbers : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The character with value 3 asks for groups of three digits, so this locale writes 1000
        // as 1.000.
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the new facet and deletes it. The loop below uses EXPECT only, so a failing
    // case cannot return before the previous global locale is restored.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VaroLookupTable table;
        // An older value that would convert must not be used instead.
        table.Insert("k", Windowed("99", MONDAY.AddTicks(-1), NEXT_YEAR, "old"));
        // Starts one tick after the old value. Both are active, so this one is chosen, and its
        // failed conversion must be the final answer.
        table.Insert("k", Windowed(c.text, MONDAY, NEXT_YEAR, "new"));
        // Cleared after the inserts, so the counts below cover the three lookups alone.
        reports->handled.clear();
        reports->breadcrumbs.clear();
        // A failed lookup must leave the number as it was, which -1 makes visible.
        std::int32_t number = -1;
        EXPECT_EQ(table.TryGetValue("k", number), c.asInt.has_value());
        EXPECT_EQ(number, c.asInt.value_or(-1));
        bool flag = false;
        EXPECT_EQ(table.TryGetValue("k", flag), c.asBool.has_value());
        if (c.asBool) {
            EXPECT_EQ(flag, *c.asBool);
        }
        std::string text;
        EXPECT_EQ(table.TryGetValue("k", text), c.text.has_value());
        // One failure for each of the three lookups that finds no usable value: "42" fails only as
        // a boolean, giving 1; "abc" fails as integer and boolean, giving 2; the case without a
        // value gives 3.
        const std::size_t failures = (c.asInt ? 0 : 1) + (c.asBool ? 0 : 1) + (c.text ? 0 : 1);
        EXPECT_EQ(reports->handled.size(), failures);
        EXPECT_EQ(reports->breadcrumbs.size(), failures);
    }
    std::locale::global(previous);
    // The lists hold only the last case's reports. That case has no value and its string lookup
    // comes last, which is why the final breadcrumb names String.
    ASSERT_FALSE(reports->handled.empty());
    EXPECT_EQ(reports->handled.back().type, "InvalidCastException");
    EXPECT_EQ(reports->handled.back().message,
              "[Varo] An incompatible type lookup was performed in a VaroLookupTable");
    EXPECT_EQ(reports->breadcrumbs.back(),
              "[Varo] Looking up incompatible type String from key k in a VaroLookupTable.");
}

}  // namespace
