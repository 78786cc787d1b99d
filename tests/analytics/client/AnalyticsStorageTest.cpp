/*
 * Pins down the text that the client keeps in the engine's preferences and how a start copes with
 * damage to it. The first test writes through the namespaced wrapper and then reads the raw
 * entries behind it, so it fixes the stored format as well as the wrapper's answers. The second
 * runs two client lives over one store and spoils an entry between them. The last compares MD5
 * digests in hex with known values.
 */
#include <gtest/gtest.h>

#include "analytics/client/NSPlayerPrefs.h"
#include "engine/crypto/Digest.h"
#include "tests/analytics/client/VexloFixture.h"

namespace {

using solvane::testing::VexloFixture;
using namespace VexloKit;

class AnalyticsStorageTest : public VexloFixture {};

TEST_F(AnalyticsStorageTest,
       TheIndexFollowsFirstWritesAndDeletesAndDeleteAllSparesTheGamesEntries) {
    engine::PlayerPrefs::SetString("score", "12");
    NSPlayerPrefs prefs("vexlo");
    prefs.SetString("install_id", "a");
    // A repeated write replaces the value but adds nothing to the index, so install_id stands
    // there once, in first place.
    prefs.SetString("install_id", "b");
    prefs.SetInt("current_session_number", 3);
    // Far beyond the 32-bit maximum of 2147483647, so a read that narrowed the number would not
    // give it back.
    prefs.SetLong("last_successful_upload_ts", 638000000000000000);
    EXPECT_EQ(engine::PlayerPrefs::GetString("::namespace_keys::vexlo"),
              R"({"values":["install_id","current_session_number","last_successful_upload_ts"]})");
    EXPECT_EQ(engine::PlayerPrefs::GetString("namespace::vexlo::install_id"), "b");
    EXPECT_EQ(prefs.GetLong("last_successful_upload_ts"), 638000000000000000);

    // The leading digits do not count: text that is not a number as a whole gives the caller's
    // default, 7 and not 12.
    prefs.SetString("not_a_number", "12x");
    EXPECT_EQ(prefs.GetLong("not_a_number", 7), 7);
    prefs.DeleteKey("install_id");
    EXPECT_FALSE(prefs.HasKey("install_id"));
    // Asking through a second object shows that the key list comes from the store and is not held
    // by the first object alone.
    EXPECT_EQ(NSPlayerPrefs("vexlo").AllKeys(),
              (std::vector<std::string>{"current_session_number", "last_successful_upload_ts",
                                        "not_a_number"}));

    prefs.DeleteAll();
    EXPECT_EQ(engine::PlayerPrefs::GetString("::namespace_keys::vexlo"), R"({"values":[]})");
    EXPECT_FALSE(prefs.HasKey("current_session_number"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("score"), "12");
}

// Each stored entry of the client broken in turn: the client still starts,
// keeps the entry's text aside (and reports it) and replaces it.
TEST_F(AnalyticsStorageTest, AnUnreadableStoredEntryIsKeptAsideAndReplaced) {
    struct Case {
        const char* name;
        const char* key;
        const char* text;
    };
    // Text that parses as JSON can be unreadable too: in the fourth case the header is the number
    // 1 where an object belongs.
    const Case cases[] = {
        {"profile not JSON", "player_profile", "{\"id\":"},
        {"profile without a type", "player_profile", "{\"id\":\"x\"}"},
        {"queue not JSON", "analytics_records_queue", "[[["},
        {"queue of the wrong shape", "analytics_records_queue", "{\"payloads\":[{\"header\":1}]}"},
        {"pending close not JSON", "pending_session_close", "nope"},
        {"last open not JSON", "last_session_open_record", "{]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the ".unreadable" copy of the case before, which could otherwise be taken for
        // this one's.
        engine::PlayerPrefs::DeleteAll();
        Start().OpenSession();  // a first life, so there is a session to recover
        const std::string key = std::string("namespace::vexlo::") + c.key;
        // The first client is still alive here. Start drops it before building the next, so the
        // case also relies on that teardown not writing the entry again.
        engine::PlayerPrefs::SetString(key, c.text);
        VexloInstance& client = Start();
        client.OpenSession();
        ASSERT_TRUE(client.Analytics().CurrentSession().has_value());
        EXPECT_EQ(engine::PlayerPrefs::GetString(key + ".unreadable"), c.text);
        EXPECT_NE(Stored(c.key), c.text);
        EXPECT_FALSE(StoredRecords("session_opens").empty());
        // The next start finds nothing to complain of.
        Start().OpenSession();
    }
}

TEST(DigestTest, Md5OfKnownTexts) {
    EXPECT_EQ(engine::crypto::ToHex(engine::crypto::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(engine::crypto::ToHex(engine::crypto::Md5("abc")),
              "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
