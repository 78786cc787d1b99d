/*
 * Exercises how Player files data under the current social id and remembers the id before it. Ids
 * and data go through Player into SecurePlayerPrefs, and some tests look at that layer or at the
 * raw engine prefs to see what was really stored. The fixture supplies the prefs store, the test
 * keys and a recording error reporter.
 */
#include "services/security/Player.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "foundation/logging/ErrorReporter.h"
#include "services/security/SecurePlayerPrefs.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/services/security/TestSecurityConfiguration.h"

namespace {

using KeloUtilities::Security::Player;
using KeloUtilities::Security::SecurePlayerPrefs;

// The store and the keys are members, so they exist before SetUp runs and outlast TearDown, which
// resets the reporter.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { reports = RecordingErrorReporter::Install(); }
    void TearDown() override { ErrorReporter::ResetForTesting(); }

    engine::ScopedPrefsStore prefs;
    solvane::testing::ScopedTestSecurityConfiguration keys;
    std::shared_ptr<RecordingErrorReporter> reports;
};

// Setting "a" and then "b" leaves "a" as the previous id. Deleting the current id moves "b" there
// and removes its record instead of storing an empty one.
TEST_F(PlayerTest, TheSocialIdKeepsTheOneBeforeIt) {
    EXPECT_EQ(Player::GetSocialId(), "");
    Player::SetSocialId("a");
    Player::SetSocialId("b");
    EXPECT_EQ(Player::GetSocialId(), "b");
    EXPECT_EQ(Player::GetPreviousSocialId(), "a");
    Player::DeleteSocialId();
    EXPECT_EQ(Player::GetSocialId(), "");
    EXPECT_FALSE(SecurePlayerPrefs::HasKey(Player::PLAYER_SOCIAL_ID_KEY));
    EXPECT_EQ(Player::GetPreviousSocialId(), "b");

    // From here on the two ids are shown to be independent: changing or deleting the previous one
    // leaves "c" current.
    Player::SetSocialId("c");
    Player::SetPreviousSocialId("z");
    EXPECT_EQ(Player::GetSocialId(), "c");
    Player::DeletePreviousSocialId();
    EXPECT_EQ(Player::GetPreviousSocialId(), "");
    EXPECT_EQ(Player::GetSocialId(), "c");
}

// A data key is the id, an underscore and the name. Without an id "coins" becomes "_coins", so the
// 5 stored there is out of sight once "p7" is set, yet remains in the store.
TEST_F(PlayerTest, PlayerDataLivesUnderTheCurrentIdsKeys) {
    EXPECT_EQ(Player::GetSocialFormattedKey("coins"), "_coins");
    Player::SetPlayerDataInt("coins", 5);
    Player::SetSocialId("p7");
    EXPECT_EQ(Player::GetSocialFormattedKey("coins"), "p7_coins");
    EXPECT_FALSE(Player::HasPlayerData("coins"));
    EXPECT_EQ(Player::GetPlayerDataInt("coins", -1), -1);
    Player::SetPlayerDataInt("coins", 9);
    Player::SetPlayerDataString("title", "knight");
    EXPECT_EQ(Player::GetPlayerDataInt("coins", -1), 9);
    EXPECT_EQ(Player::GetPlayerDataString("title"), "knight");
    EXPECT_EQ(SecurePlayerPrefs::GetInt("_coins", -1), 5);

    Player::DeletePlayerData("coins");
    EXPECT_FALSE(Player::HasPlayerData("coins"));
    EXPECT_TRUE(Player::HasPlayerData("title"));
}

// In a zone two hours ahead of UTC, 18:30 local reads back as 16:30. On a machine set to UTC the
// clock time is unchanged, so the check on Kind still has something to tell.
TEST_F(PlayerTest, DatesAreStoredAsUniversalTime) {
    Player::SetSocialId("p1");
    const DateTime local(2026, 12, 27, 18, 30, 0, 0, DateTimeKind::Local);
    Player::SetPlayerDataDateTime("seen", local);
    const DateTime read = Player::GetPlayerDataDateTime("seen");
    EXPECT_EQ(read, local.ToUniversalTime());
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
}

TEST_F(PlayerTest, AnEditedIdReadsAsNoneAfterItsReport) {
    Player::SetSocialId("honest");
    std::string stored = engine::PlayerPrefs::GetString(Player::PLAYER_SOCIAL_ID_KEY);
    // The replacement has the same six letters' length and leaves the JSON well formed, so it is
    // the MAC that no longer fits.
    stored.replace(stored.find("honest"), 6, "forged");
    engine::PlayerPrefs::SetString(Player::PLAYER_SOCIAL_ID_KEY, stored);
    EXPECT_EQ(Player::GetSocialId(), "");
    // The single read above must give exactly one report.
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].message, "Invalid or tampered-with PlayerPrefs Data");
}

// "plain" is written past the secure layer to show that the wipe covers ordinary prefs as well.
TEST_F(PlayerTest, DeletingThePlayerPrefsClearsEverything) {
    Player::SetSocialId("p1");
    engine::PlayerPrefs::SetInt("plain", 3);
    Player::DeletePlayerPrefs();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("plain"));
    EXPECT_EQ(Player::GetSocialId(), "");
}

}  // namespace
