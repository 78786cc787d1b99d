/*
 * Covers the static PlayerPrefs calls, which go to one current store shared by the whole process.
 * Each test puts a ScopedPrefsStore in place before it writes, and the end of that scope brings
 * back the previous store, so no values leak between tests.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

using engine::PlayerPrefs;
using engine::ScopedPrefsStore;

TEST(PlayerPrefsTest, StartsOnAMemoryStoreWithZeroDefaults) {
    // Nothing has set a store yet: nothing may reach the disk.
    EXPECT_NE(dynamic_cast<engine::MemoryPrefsStore*>(PlayerPrefs::Store().get()), nullptr);
    ScopedPrefsStore scope;
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
}

// Scopes nest like a stack: the inner one starts empty and hides "totalWins", and its end uncovers
// the outer store with the value 4 intact.
TEST(PlayerPrefsTest, ScopedStoreIsolatesAndRestores) {
    ScopedPrefsStore outer;
    PlayerPrefs::SetInt("totalWins", 4);
    {
        ScopedPrefsStore inner;
        EXPECT_FALSE(PlayerPrefs::HasKey("totalWins"));
        PlayerPrefs::SetString("inner", "x");
        EXPECT_EQ(inner->GetString("inner", ""), "x");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("totalWins"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("inner"));
    PlayerPrefs::DeleteKey("totalWins");
    EXPECT_FALSE(outer->HasKey("totalWins"));
}

TEST(PlayerPrefsTest, NullStoreIsRefused) {
    ScopedPrefsStore scope;
    PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_THROW(PlayerPrefs::SetStore(nullptr), engine::ArgumentNullException);
    // The refused call must leave the current store in place, so the value set before it is still
    // readable.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
}

TEST(PlayerPrefsTest, WritesThroughToTheFileStore) {
    prefs_test::TempFolder folder;
    std::filesystem::path file = folder / engine::SqlitePrefsStore::FILE_NAME;
    {
        // The block ends before the file is opened again, so the checks below read through a new
        // store and not through the one that wrote.
        ScopedPrefsStore scope(engine::SqlitePrefsStore::Open(file).store);
        PlayerPrefs::SetInt("settings_sound_on", 1);
        PlayerPrefs::SetString("currentWorld", "3");
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("settings_music_on", 0);
        PlayerPrefs::Save();
    }
    auto reopened = engine::SqlitePrefsStore::Open(file);
    EXPECT_FALSE(reopened.store->HasKey("settings_sound_on"));
    // HasKey tells a stored 0 from a missing key, and the default of 1 below does the same for the
    // value.
    EXPECT_TRUE(reopened.store->HasKey("settings_music_on"));
    EXPECT_EQ(reopened.store->GetInt("settings_music_on", 1), 0);
}

}  // namespace
