// Changes made in one batch reach the file together: a reader of the file (a
// process started after a kill) sees all of them or none.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

using engine::SqlitePrefsStore;

class SqlitePrefsBatchTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::IPrefsStore> Open() {
        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(_folder / "prefs.db");
        EXPECT_EQ(opened.outcome, SqlitePrefsStore::Outcome::Opened) << opened.error;
        return std::move(opened.store);
    }
    // What a fresh process would read from the file now.
    bool OnDisk(const char* key) { return Open()->HasKey(key); }

    prefs_test::TempFolder _folder;
};

TEST_F(SqlitePrefsBatchTest, ChangesOfABatchReachTheFileOnlyWhenItEnds) {
    std::shared_ptr<engine::IPrefsStore> store = Open();
    store->BeginBatch();
    store->SetInt("grant", 3);
    store->SetString("done", "[\"task\"]");
    // The writer reads its own changes at once...
    EXPECT_EQ(store->GetInt("grant", 0), 3);
    // ...but a kill now would leave neither on disk.
    EXPECT_FALSE(OnDisk("grant"));
    EXPECT_FALSE(OnDisk("done"));
    store->EndBatch();
    EXPECT_TRUE(OnDisk("grant"));
    EXPECT_TRUE(OnDisk("done"));
}

TEST_F(SqlitePrefsBatchTest, NestedBatchesWriteAtTheOutermostEnd) {
    std::shared_ptr<engine::IPrefsStore> store = Open();
    store->BeginBatch();
    store->BeginBatch();
    store->SetInt("inner", 1);
    store->EndBatch();
    EXPECT_FALSE(OnDisk("inner"));
    store->DeleteKey("absent");
    store->EndBatch();
    EXPECT_TRUE(OnDisk("inner"));
    // Unbalanced ends are ignored: later changes are written one by one again.
    store->EndBatch();
    store->SetInt("after", 2);
    EXPECT_TRUE(OnDisk("after"));
}

TEST_F(SqlitePrefsBatchTest, PlayerPrefsBatchCoversTheStoreItBeganOn) {
    engine::ScopedPrefsStore scope(Open());
    {
        engine::PlayerPrefs::Batch batch;
        engine::PlayerPrefs::SetInt("a", 1);
        engine::PlayerPrefs::SetInt("b", 2);
        EXPECT_FALSE(OnDisk("a"));
    }
    EXPECT_TRUE(OnDisk("a"));
    EXPECT_TRUE(OnDisk("b"));
}

}  // namespace
