/*
 * Checks how the on/off player settings live in the preferences: what an empty store reads as,
 * when a change is written and raised, which stored values count as on, and that they survive
 * reopening the file. Each fixture installs a store of its own through a ScopedPrefsStore and
 * drops it before the base tears down. One store counts writes in memory, so that a needless write
 * shows; the other is a SQLite file that the test closes and opens again.
 */
#include "flow/settings/PerPlayerSettings.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "flow/settings/ThemeController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Setting = PerPlayerSettings::PlayerSetting;

// A memory store that counts what is written to it.
class CountingPrefsStore final : public engine::IPrefsStore {
public:
    // Counts the call, not the change: writing an equal value adds one too, so a setting that
    // rewrites what it already holds is noticed.
    void SetString(std::string_view key, std::string_view value) override {
        ++writes;
        _store.SetString(key, value);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        ++writes;
        _store.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        ++writes;
        _store.SetFloat(key, value);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return _store.GetString(key, fallback);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
        return _store.GetInt(key, fallback);
    }
    float GetFloat(std::string_view key, float fallback) const override {
        return _store.GetFloat(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
    // Deletions are passed on without being counted.
    void DeleteKey(std::string_view key) override { _store.DeleteKey(key); }
    void DeleteAll() override { _store.DeleteAll(); }
    void Save() override {}

    int writes = 0;

private:
    engine::MemoryPrefsStore _store;
};

// Holds the accessor and not the setting itself: the table is built before any fixture exists, and
// calling through get leaves the access to the running test.
struct NamedSetting {
    const char* key;
    Setting& (*get)();
};

// The keys are written out as literals. A changed key in the settings would orphan the values
// players have stored, and the comparison with PrefsKey would fail.
const NamedSetting ALL_SETTINGS[] = {
    {"settings_vibration_on", &PerPlayerSettings::Vibration},
    {"settings_sound_on", &PerPlayerSettings::SFX},
    {"settings_music_on", &PerPlayerSettings::Music},
    {"settings_diorama_on", &PerPlayerSettings::Diorama},
};

class PerPlayerSettingsTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Shared with the scoped store, so the tests can look at the write count and the raw
        // values beneath the settings.
        store = std::make_shared<CountingPrefsStore>();
        prefs = std::make_unique<engine::ScopedPrefsStore>(store);
    }
    void TearDown() override {
        prefs.reset();
        EngineFixture::TearDown();
    }

    std::shared_ptr<CountingPrefsStore> store;
    std::unique_ptr<engine::ScopedPrefsStore> prefs;
};

TEST_F(PerPlayerSettingsTest, AFreshInstallReadsEverySettingOnAndWritesNothing) {
    for (const NamedSetting& setting : ALL_SETTINGS) {
        SCOPED_TRACE(setting.key);
        EXPECT_EQ(setting.get().PrefsKey(), setting.key);
        EXPECT_TRUE(setting.get().IsOn());
        // Reading falls back to on without writing that default, so the key stays absent.
        EXPECT_FALSE(store->HasKey(setting.key));
    }
    EXPECT_EQ(store->writes, 0);
}

TEST_F(PerPlayerSettingsTest, AChangeIsStoredAndRaisedOnceAndARepeatDoesNothing) {
    for (const NamedSetting& setting : ALL_SETTINGS) {
        SCOPED_TRACE(setting.key);
        std::vector<bool> raised;
        // The handler captures a list that lives for one pass of the loop, so it is removed at the
        // end of that pass.
        const engine::EventHandle handle =
            setting.get().Toggled().Add([&](bool isOn) { raised.push_back(isOn); });
        const int writesBefore = store->writes;

        // The setting starts as on, so the first call changes it and the second finds it off
        // already: one write and one event for two calls.
        setting.get().SetIsOn(false);
        setting.get().SetIsOn(false);
        EXPECT_EQ(raised, std::vector<bool>{false});
        EXPECT_EQ(store->writes, writesBefore + 1);
        // The fallback of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(store->GetInt(setting.key, -1), 0);
        EXPECT_FALSE(setting.get().IsOn());

        setting.get().SetIsOn(true);
        EXPECT_EQ(raised, (std::vector<bool>{false, true}));
        EXPECT_EQ(store->GetInt(setting.key, -1), 1);
        setting.get().Toggled().Remove(handle);
    }
    // Each setting has its own key: switching one never touched another.
    for (const NamedSetting& setting : ALL_SETTINGS)
        EXPECT_TRUE(setting.get().IsOn()) << setting.key;
}

TEST_F(PerPlayerSettingsTest, OnlyAStoredOneReadsAsOn) {
    struct Case {
        const char* name;
        void (*store)(const char* key);
        bool isOn;
    };
    const Case cases[] = {
        {"1", [](const char* key) { engine::PlayerPrefs::SetInt(key, 1); }, true},
        {"0", [](const char* key) { engine::PlayerPrefs::SetInt(key, 0); }, false},
        {"2", [](const char* key) { engine::PlayerPrefs::SetInt(key, 2); }, false},
        {"-1", [](const char* key) { engine::PlayerPrefs::SetInt(key, -1); }, false},
        {"a text", [](const char* key) { engine::PlayerPrefs::SetString(key, "1"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value goes straight to PlayerPrefs, past the setting. Reading off for 0 right after
        // reading on for 1 shows that IsOn asks the store anew instead of remembering.
        c.store("settings_sound_on");
        EXPECT_EQ(PerPlayerSettings::SFX().IsOn(), c.isOn);
        // Writing what it reads now changes nothing.
        std::vector<bool> raised;
        const engine::EventHandle handle =
            PerPlayerSettings::SFX().Toggled().Add([&](bool isOn) { raised.push_back(isOn); });
        const int writesBefore = store->writes;
        // With 2 stored the setting reads off, so SetIsOn(false) is no change: the 2 stays and is
        // not turned into 0.
        PerPlayerSettings::SFX().SetIsOn(c.isOn);
        EXPECT_EQ(store->writes, writesBefore);
        EXPECT_TRUE(raised.empty());
        PerPlayerSettings::SFX().Toggled().Remove(handle);
    }
}

// Reopening the preference file, as a restart of the game does.
class SettingsSurviveRestartTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        file = dataDir / "prefs.db";
        Open();
        // The theme is held in memory beyond a single test, so it is dropped to make the first
        // read come from this file.
        ThemeController::ForgetCurrentTheme();
    }
    void TearDown() override {
        prefs.reset();
        ThemeController::ForgetCurrentTheme();
        EngineFixture::TearDown();
    }

    void Open() {
        // The old store is let go first, so that this fixture does not hold the file open twice.
        prefs.reset();
        engine::SqlitePrefsStore::OpenResult opened = engine::SqlitePrefsStore::Open(file);
        ASSERT_EQ(opened.outcome, engine::SqlitePrefsStore::Outcome::Opened) << opened.error;
        prefs = std::make_unique<engine::ScopedPrefsStore>(std::move(opened.store));
    }
    // Acts out a restart: what is held in memory goes, then the file is read again. With the theme
    // still held, CurrentTheme would answer from memory and prove nothing about the file.
    void Restart() {
        prefs.reset();
        ThemeController::ForgetCurrentTheme();
        Open();
    }

    std::filesystem::path file;
    std::unique_ptr<engine::ScopedPrefsStore> prefs;
};

TEST_F(SettingsSurviveRestartTest, SettingsAndTheThemeReadBackFromANewStoreOnTheSameFile) {
    PerPlayerSettings::SFX().SetIsOn(false);
    PerPlayerSettings::Diorama().SetIsOn(false);
    ThemeController::SetCurrentTheme(SolvaneTheme::World_03);

    Restart();
    EXPECT_FALSE(PerPlayerSettings::SFX().IsOn());
    EXPECT_FALSE(PerPlayerSettings::Diorama().IsOn());
    // These two were not touched, so they still read the default of on beside the two stored as
    // off.
    EXPECT_TRUE(PerPlayerSettings::Music().IsOn());
    EXPECT_TRUE(PerPlayerSettings::Vibration().IsOn());
    EXPECT_EQ(ThemeController::CurrentTheme(), SolvaneTheme::World_03);
    EXPECT_EQ(engine::PlayerPrefs::GetString("CachedThemeValue"), R"({"_value":3})");

    // And back again, across one more restart.
    PerPlayerSettings::SFX().SetIsOn(true);
    // The second round replaces values already in the file, off by on and 3 by 2, where the first
    // round started without them.
    ThemeController::SetCurrentTheme(SolvaneTheme::World_02);
    Restart();
    EXPECT_TRUE(PerPlayerSettings::SFX().IsOn());
    EXPECT_EQ(ThemeController::CurrentTheme(), SolvaneTheme::World_02);
}

}  // namespace
