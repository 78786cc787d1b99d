/*
 * Checks the signed JSON records that SecurePlayerPrefs keeps in the engine prefs. Values are
 * written through the secure interface, then the raw record is inspected, altered or replaced, and
 * read back through the same interface. The fixture installs a configuration whose HMAC ring holds
 * a primary, an active and an inactive key, which decides what new records are signed with and
 * which old ones still read. That configuration is static state, so it is set before each test and
 * cleared after it.
 */
#include "services/security/SecurePlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "services/security/HMACUtil.h"
#include "services/security/SecurityConfiguration.h"
#include "tests/services/security/TestRsaKeys.h"

namespace {

using KeloUtilities::Security::AsymmetricKey;
using KeloUtilities::Security::HMACUtil;
using KeloUtilities::Security::KeyState;
using KeloUtilities::Security::SecurePlayerPrefs;
using KeloUtilities::Security::SecurityConfiguration;
using KeloUtilities::Security::SecurityKey;

class SecurePlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The RSA key plays no part in the records; it is there because SecurityConfiguration
        // refuses empty signing and verification rings.
        const auto& k = solvane::testing::SharedRsaKey();
        auto rsa = std::make_shared<AsymmetricKey>("r", "SHA256", KeyState::Primary, k.pkcs8Pem);
        auto current =
            std::make_shared<SecurityKey>("h2", KeyState::Primary, engine::crypto::Bytes(32, 0x42));
        // Kept in a member so that a test can sign a record with it, as if it had been written
        // while this key was primary.
        older =
            std::make_shared<SecurityKey>("h1", KeyState::Active, engine::crypto::Bytes(32, 0x17));
        auto retired = std::make_shared<SecurityKey>("h0", KeyState::Inactive,
                                                     engine::crypto::Bytes(32, 0x09));
        // "h2" signs new records, "h1" is still accepted for reading, and "h0" is in the ring but
        // must be refused for its state.
        SecurityConfiguration::SetCurrentConfiguration(std::make_shared<SecurityConfiguration>(
            SecurityConfiguration::AsymmetricKeys{{"r", rsa}},
            SecurityConfiguration::AsymmetricKeys{{"r", rsa}},
            SecurityConfiguration::SymmetricKeys{{"h2", current}},
            SecurityConfiguration::SymmetricKeys{{"h2", current}, {"h1", older}, {"h0", retired}},
            rsa, current, current));
    }
    void TearDown() override { SecurityConfiguration::SetCurrentConfiguration(nullptr); }

    // Parsing throws if the key is absent or its text is not JSON, so use it on well-formed
    // records.
    static nlohmann::json Stored(const std::string& key) {
        return nlohmann::json::parse(engine::PlayerPrefs::GetString(key));
    }

    engine::ScopedPrefsStore prefs;
    std::shared_ptr<SecurityKey> older;
};

// The value sits in the record as readable text; the MAC protects it from change, not from being
// read.
TEST_F(SecurePlayerPrefsTest, ValuesRoundTripInRecordsThatHideNothingButCheckEverything) {
    SecurePlayerPrefs::SetString("name", "Zoë, \"the\" player");
    // The lowest int has to be written as a subtraction, since 2147483648 does not fit an int as a
    // literal.
    SecurePlayerPrefs::SetInt("coins", -2147483647 - 1);
    SecurePlayerPrefs::SetOneTimeEventHasOccurred("tutorial");
    EXPECT_EQ(SecurePlayerPrefs::GetString("name"), "Zoë, \"the\" player");
    EXPECT_EQ(SecurePlayerPrefs::GetInt("coins", 5), -2147483647 - 1);
    EXPECT_TRUE(SecurePlayerPrefs::GetOneTimeEventHasOccurred("tutorial"));
    EXPECT_FALSE(SecurePlayerPrefs::GetOneTimeEventHasOccurred("other"));
    EXPECT_EQ(SecurePlayerPrefs::GetInt("missing", 9), 9);

    const auto record = Stored("coins");
    EXPECT_EQ(record["value"], "-2147483648");
    EXPECT_EQ(record["keyId"], "h2");
    EXPECT_EQ(record["prefsKey"], "coins");
    EXPECT_EQ(record["dataVersion"], 2);
}

// A record that parses but fails its key or MAC check reads as the default and stays in the store.
// One that is not JSON, or lacks a field, is removed by the read.
TEST_F(SecurePlayerPrefsTest, TamperedOrUnreadableRecordsReadAsTheDefault) {
    struct Case {
        const char* name;
        std::function<void()> tamper;
        bool keptInStore;
    };
    // Changes a field and writes the record back without computing a new MAC.
    const auto edit = [](const std::string& key,
                         const std::function<void(nlohmann::json&)>& change) {
        auto record = Stored(key);
        change(record);
        engine::PlayerPrefs::SetString(key, record.dump());
    };
    const Case cases[] = {
        {"copied to another key",
         [] { engine::PlayerPrefs::SetString("coins", engine::PlayerPrefs::GetString("gems")); },
         true},
        {"one character of the value edited",
         [&] { edit("coins", [](auto& r) { r["value"] = "101"; }); }, true},
        {"one character of the mac edited",
         [&] {
             edit("coins", [](auto& r) {
                 std::string mac = r["mac"];
                 // Picks a letter that differs from the present one. The first Base64 character
                 // carries six data bits, so the decoded MAC changes too.
                 mac[0] = mac[0] == 'A' ? 'B' : 'A';
                 r["mac"] = mac;
             });
         },
         true},
        {"unknown key id", [&] { edit("coins", [](auto& r) { r["keyId"] = "h9"; }); }, true},
        {"inactive key id", [&] { edit("coins", [](auto& r) { r["keyId"] = "h0"; }); }, true},
        {"not JSON", [] { engine::PlayerPrefs::SetString("coins", "{\"mac\":"); }, false},
        {"a field missing", [&] { edit("coins", [](auto& r) { r.erase("mac"); }); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are written afresh, because the case before may have altered "coins" or
        // caused its removal, and the copying case needs "gems".
        SecurePlayerPrefs::SetInt("coins", 100);
        SecurePlayerPrefs::SetInt("gems", 7);
        c.tamper();
        EXPECT_EQ(SecurePlayerPrefs::GetInt("coins", -1), -1);
        // Must follow the read, which is what removes a broken record.
        EXPECT_EQ(SecurePlayerPrefs::HasKey("coins"), c.keptInStore);
    }
    // Run together, "coins" + "100" is the MAC input of "coin" + "s100": the
    // record moved to "coin" with the boundary shifted must not pass there.
    SecurePlayerPrefs::SetInt("coins", 100);
    auto shifted = Stored("coins");
    shifted["prefsKey"] = "coin";
    shifted["value"] = "s100";
    engine::PlayerPrefs::SetString("coin", shifted.dump());
    // Read as a string, since "s100" is no number and GetInt would give its default even if the
    // MAC passed.
    EXPECT_EQ(SecurePlayerPrefs::GetString("coin", "none"), "none");
}

TEST_F(SecurePlayerPrefsTest, RecordsOfTheFirstVersionAndOfAnOlderKeyStillRead) {
    // A first-version record, as an older build wrote it with the key then primary.
    const std::string mac = HMACUtil::GetBase64String_HMAC_SHA256("levels12", older->Key());
    engine::PlayerPrefs::SetString("levels", nlohmann::ordered_json{{"mac", mac},
                                                                    {"value", "12"},
                                                                    {"keyId", "h1"},
                                                                    {"prefsKey", "levels"},
                                                                    {"dataVersion", 1}}
                                                 .dump());
    EXPECT_EQ(SecurePlayerPrefs::GetInt("levels", 0), 12);
    // The same MAC does not pass as a second-version record.
    auto record = Stored("levels");
    // Nothing but the version number changes. The reader then builds the version 2 input, which
    // the old MAC does not match, so the default 0 comes back instead of 12.
    record["dataVersion"] = 2;
    engine::PlayerPrefs::SetString("levels", record.dump());
    EXPECT_EQ(SecurePlayerPrefs::GetInt("levels", 0), 0);
}

}  // namespace
