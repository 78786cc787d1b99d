/*
 * Covers the text forms in which SecurePlayerPrefs stores floats, ints and dates, and what its
 * getters do when that text cannot be used. Bad numbers quietly give the default, missing or
 * foreign dates throw, and an altered record gives the default plus a report. The recording
 * reporter lets the tests tell the quiet cases from the reported ones.
 */
#include <clocale>
#include <locale>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "foundation/logging/ErrorReporter.h"
#include "services/security/SecurePlayerPrefs.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/services/security/TestSecurityConfiguration.h"
#include "tests/support/ExpectThrows.h"

// Float and date values, and number texts under a locale that writes numbers
// another way.
namespace {

using KeloUtilities::Security::SecurePlayerPrefs;
using solvane::testing::ExpectThrows;

// A locale whose numbers use a decimal comma and group thousands with dots.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit: groups of three, repeated to the left.
    std::string do_grouping() const override { return "\3"; }
};

class SecurePlayerPrefsValuesTest : public ::testing::Test {
protected:
    void SetUp() override { reports = RecordingErrorReporter::Install(); }
    void TearDown() override { ErrorReporter::ResetForTesting(); }

    // Fetches the raw text, so a test can check the stored form apart from the getter that parses
    // it.
    static std::string StoredValue(const std::string& key) {
        return nlohmann::json::parse(engine::PlayerPrefs::GetString(key))["value"];
    }

    engine::ScopedPrefsStore prefs;
    solvane::testing::ScopedTestSecurityConfiguration keys;
    std::shared_ptr<RecordingErrorReporter> reports;
};

TEST_F(SecurePlayerPrefsValuesTest, NumbersKeepOneTextFormWhateverTheLocale) {
    // The locale owns the facet and deletes it. Having no name, the new locale leaves the C
    // library's setting alone; it affects C++ code that consults the global locale, such as newly
    // made streams.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    SecurePlayerPrefs::SetFloat("speed", 1234.5f);
    // 0.1f has no exact binary form, so the exact comparison below holds only if enough digits are
    // stored.
    SecurePlayerPrefs::SetFloat("tiny", 0.1f);
    SecurePlayerPrefs::SetInt("coins", 1234567);
    EXPECT_EQ(StoredValue("speed"), "1234.5");
    EXPECT_EQ(StoredValue("coins"), "1234567");
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("speed"), 1234.5f);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("tiny"), 0.1f);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("coins"), 1234567);
    // EXPECT checks let the test run on, so the old locale is restored even after one of them
    // fails.
    std::locale::global(previous);
}

// The texts are stored with SetString and so carry a valid MAC; what fails is the parsing. "inf"
// and the start of "2.5x" are readable to common float parsers, yet both must be refused.
TEST_F(SecurePlayerPrefsValuesTest, ValuesThatDoNotParseReadAsTheDefault) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"a comma decimal", "1,5"}, {"a word", "fast"}, {"not finite", "inf"},
        {"trailing text", "2.5x"},  {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecurePlayerPrefs::SetString("speed", c.text);
        EXPECT_EQ(SecurePlayerPrefs::GetFloat("speed", -1.0f), -1.0f);
    }
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("missing", 2.0f), 2.0f);
    // Neither unparsable text nor a missing key counts as an altered record.
    EXPECT_TRUE(reports->handled.empty());
}

// GetDateTime takes no default here, so a missing key and a text that is no date each throw, with
// different exception types.
TEST_F(SecurePlayerPrefsValuesTest, DatesRoundTripAndMissingOrForeignValuesAreErrors) {
    const DateTime when(2026, 12, 27, 22, 5, 9, 0, DateTimeKind::Utc);
    SecurePlayerPrefs::SetDateTime("fetched", when);
    EXPECT_EQ(StoredValue("fetched"), "2026-12-27T22:05:09Z");
    EXPECT_EQ(SecurePlayerPrefs::GetDateTime("fetched"), when);

    ExpectThrows<engine::KeyNotFoundException>(
        [] { SecurePlayerPrefs::GetDateTime("never"); },
        "Attempted retrieval of a DateTime for an EncryptedPlayerPrefs key that does not exist.");
    SecurePlayerPrefs::SetString("name", "Ada");
    ExpectThrows<engine::FormatException>(
        [] { SecurePlayerPrefs::GetDateTime("name"); },
        "Attempted DateTime retrieval for a non-DateTime key in EncryptedPlayerPrefs.");
}

TEST_F(SecurePlayerPrefsValuesTest, ATamperedRecordIsReportedWithoutItsValueAndReadsAsTheDefault) {
    SecurePlayerPrefs::SetString("secret", "hunter2");
    std::string stored = engine::PlayerPrefs::GetString("secret");
    // Keeps the length and the JSON intact, so the MAC check is what rejects the record.
    stored.replace(stored.find("hunter2"), 7, "hunter3");
    engine::PlayerPrefs::SetString("secret", stored);
    EXPECT_EQ(SecurePlayerPrefs::GetString("secret", "default"), "default");
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].message, "Invalid or tampered-with PlayerPrefs Data");
    // "hunter" begins both the old and the altered value, so one search catches a leak of either.
    for (const auto& breadcrumb : reports->breadcrumbs)
        EXPECT_EQ(breadcrumb.find("hunter"), std::string::npos) << breadcrumb;
}

}  // namespace
