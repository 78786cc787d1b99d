/*
 * Checks how the device's default locale is turned into language and country codes, and which
 * results are kept. The kept values outlive a test, so the fixture resets them on both sides.
 * Values that were read stay, and so do the fallbacks for a missing locale; after an empty part or
 * a device failure the next call asks again.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/device/DesktopDevice.h"
#include "foundation/device/Locale.h"
#include "tests/foundation/device/DeviceFixture.h"

namespace {

using engine::DeviceLocale;
using KeloUtilities::Locale;
using Strings = std::vector<std::string>;

class LocaleTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        Locale::ResetForTesting();
    }
    void TearDown() override {
        Locale::ResetForTesting();
        DeviceFixture::TearDown();
    }
};

TEST_F(LocaleTest, LanguageAndCountryFollowTheDefaultLocaleWithChineseSplitByScript) {
    struct Case {
        DeviceLocale locale;
        const char* language;
        const char* both;
    };
    // For zh the display name decides the script: Taiwan and Traditional give Hant, China gives
    // Hans, and so does the Singapore name written in capitals. Other languages pass unchanged. An
    // empty country still leaves the hyphen, as in "en-".
    const Case cases[] = {
        {{"zh", "TW", "Chinese (Taiwan)"}, "zh-Hant", "zh-Hant-TW"},
        {{"zh", "CN", "Chinese (China)"}, "zh-Hans", "zh-Hans-CN"},
        {{"zh", "HK", "Chinese (Traditional, Hong Kong)"}, "zh-Hant", "zh-Hant-HK"},
        {{"zh", "SG", "CHINESE (SINGAPORE)"}, "zh-Hans", "zh-Hans-SG"},
        {{"pt", "BR", "Portuguese (Brazil)"}, "pt", "pt-BR"},
        {{"en", "", "English"}, "en", "en-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.both);
        Locale::ResetForTesting();
        device->answers.locale = c.locale;
        EXPECT_EQ(Locale::SystemLocale(), c.language);
        EXPECT_EQ(Locale::SystemLocaleAndCountry(), c.both);
    }
    EXPECT_TRUE(reporter->breadcrumbs.empty());
}

TEST_F(LocaleTest, TheValuesAreReadOnceAndKept) {
    device->answers.locale = DeviceLocale{"de", "AT", "German (Austria)"};
    EXPECT_EQ(Locale::SystemLocaleAndCountry(), "de-AT");
    device->answers.locale = DeviceLocale{"fr", "FR", "French (France)"};
    EXPECT_EQ(Locale::SystemLocale(), "de");
    EXPECT_EQ(Locale::SystemLocaleCountry(), "AT");
    // One read for the language and one for the country, both made by the first call. The later
    // calls add none, which is why they still give de and AT.
    EXPECT_EQ(device->Count("DefaultLocale"), 2u);
}

TEST_F(LocaleTest, WithoutADefaultLocaleTheFallbacksAreKeptWithABreadcrumb) {
    device->answers.locale = std::nullopt;
    EXPECT_EQ(Locale::SystemLocaleAndCountry(), "en-US");
    EXPECT_EQ(Locale::SystemLocaleAndCountry(), "en-US");
    // Two calls, yet one breadcrumb per part: the second call returns the kept en and US without
    // asking or reporting again.
    EXPECT_EQ(reporter->breadcrumbs, (Strings{"Localize default locale null crash",
                                              "Localize default locale country null crash"}));
    EXPECT_EQ(device->Count("DefaultLocale"), 2u);
}

TEST_F(LocaleTest, ChineseWithoutADisplayNameFallsBackToEnglish) {
    device->answers.locale = DeviceLocale{"zh", "TW", std::nullopt};
    // The country code TW does not settle the script on its own. Without a name the language takes
    // the same fallback and breadcrumb as a missing locale.
    EXPECT_EQ(Locale::SystemLocale(), "en");
    EXPECT_EQ(reporter->breadcrumbs, Strings{"Localize default locale null crash"});
}

TEST_F(LocaleTest, AMissingLanguageOrCountryIsGivenEmptyAndAskedForAgain) {
    device->answers.locale = DeviceLocale{std::nullopt, std::nullopt, std::nullopt};
    // Empty language, hyphen, empty country. A locale is present here, so neither the fallbacks
    // nor their breadcrumbs apply.
    EXPECT_EQ(Locale::SystemLocaleAndCountry(), "-");
    device->answers.locale = DeviceLocale{"it", "IT", "Italian (Italy)"};
    EXPECT_EQ(Locale::SystemLocaleAndCountry(), "it-IT");
    EXPECT_TRUE(reporter->breadcrumbs.empty());
}

TEST_F(LocaleTest, AFailingDeviceGoesOnToTheCallerAndNothingIsKept) {
    device->FailOn("DefaultLocale");
    EXPECT_THROW(Locale::SystemLocale(), engine::NotSupportedException);
    EXPECT_THROW(Locale::SystemLocaleCountry(), engine::NotSupportedException);
    auto working = std::make_shared<engine::RecordingDevice>();
    working->answers.locale = DeviceLocale{"es", "MX", "Spanish (Mexico)"};
    engine::ScopedDevice scoped(working);
    EXPECT_EQ(Locale::SystemLocaleAndCountry(), "es-MX");
}

TEST_F(LocaleTest, OnTheDesktopTheLocaleComesFromTheEnvironment) {
    engine::DesktopDeviceBackend backend;
    backend.environment = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "LANG")
            return "zh_TW.UTF-8";
        return std::nullopt;
    };
    engine::ScopedDevice desktop(std::make_shared<engine::DesktopDevice>(backend));
    // For zh the script needs a display name, so the desktop device has to supply one along with
    // the two codes it takes from LANG.
    EXPECT_EQ(Locale::SystemLocaleAndCountry(), "zh-Hant-TW");
}

}  // namespace
