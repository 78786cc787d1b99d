/*
 * Tests the storage service both directly and beneath CachedValue. The plain pair of calls maps to
 * text values in PlayerPrefs, while the encrypted pair goes through LocalStorageCipher, whose key
 * lives in a file in the data folder. Tests save through the service, inspect or alter the raw
 * text with PlayerPrefs, and read back through the same service or a new one that plays a later
 * run. Text that cannot be decrypted reads as empty, is reported and is copied to a side key.
 */
#include "foundation/cache/DefaultLocalStorageService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "foundation/cache/CachedValue.h"
#include "foundation/cache/LocalStorageCipher.h"
#include "foundation/cache/SerializableInt.h"
#include "tests/foundation/cache/CacheFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace fs = std::filesystem;

// The phrase is long enough that finding it in stored bytes could not be chance. It also has the
// shape of a cached value's JSON.
const std::string SECRET = "{\"_value\":\"a secret the store must not show\"}";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DefaultLocalStorageServiceTest : public CacheFixture {
protected:
    // Needs a living app, so it must not be called after app.reset().
    fs::path KeyFile() const {
        return app->PersistentDataPath() / LocalStorageCipher::KEY_FILE_NAME;
    }

    DefaultLocalStorageService service;
};

// An absent key and a value of another kind both read as an empty string, so a caller cannot tell
// them apart from the result.
TEST_F(DefaultLocalStorageServiceTest, ThePlainPairIsThePreferenceStoresTextValue) {
    EXPECT_EQ(service.ReadString("k"), "");
    service.SaveString("k", "text");
    EXPECT_EQ(engine::PlayerPrefs::GetString("k"), "text");
    EXPECT_EQ(service.ReadString("k"), "text");
    engine::PlayerPrefs::SetInt("n", 3);  // another kind reads as no text
    EXPECT_EQ(service.ReadString("n"), "");
    service.DeleteKey("k");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));
    EXPECT_FALSE(fs::exists(KeyFile()));  // the plain pair never needs the key
}

TEST_F(DefaultLocalStorageServiceTest, TheEncryptedPairReadsBackWhatItSavedAndStoresNoPlainText) {
    // The binary text passes its length, 9, because it begins with a zero byte and would otherwise
    // end up empty.
    for (const std::string& text :
         {SECRET, std::string(), std::string("\0\xff binary", 9), std::string(10000, 'z')}) {
        service.SaveStringEncrypted("sealed", text);
        const std::string stored = engine::PlayerPrefs::GetString("sealed");
        EXPECT_TRUE(stored.starts_with(LocalStorageCipher::ENCRYPTED_PREFIX));
        // An empty string is found at position 0 of any text, so the search would fail for the
        // empty case although nothing leaked.
        if (!text.empty()) {
            EXPECT_EQ(stored.find(text), std::string::npos);
        }
        EXPECT_EQ(service.ReadStringEncrypted("sealed"), text);
    }
    // A key that was never saved is not a failure: it reads as empty without a report, unlike text
    // that does not decrypt.
    EXPECT_EQ(service.ReadStringEncrypted("absent"), "");
    EXPECT_TRUE(reports->handled.empty());
}

// The same text under the same key is saved five times. A repeated nonce would give a repeated
// stored text, and the set would end up with fewer than five entries.
TEST_F(DefaultLocalStorageServiceTest, EachSaveUsesAFreshNonce) {
    std::set<std::string> stored;
    for (int i = 0; i < 5; ++i) {
        service.SaveStringEncrypted("sealed", SECRET);
        stored.insert(engine::PlayerPrefs::GetString("sealed"));
    }
    EXPECT_EQ(stored.size(), 5u);
}

TEST_F(DefaultLocalStorageServiceTest, TheKeyIsRandomPerInstallAndKeptPrivateInTheDataFolder) {
    service.SaveStringEncrypted("sealed", SECRET);
    struct stat status {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &status), 0);
    // The mask drops the file type bits that stat returns alongside the permissions. What remains
    // must be read and write for the owner and nothing for anybody else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(fs::file_size(KeyFile()), LocalStorageCipher::KEY_SIZE);

    // A later run of the same install finds its key again.
    DefaultLocalStorageService nextRun;
    EXPECT_EQ(nextRun.ReadStringEncrypted("sealed"), SECRET);

    // Another install has its own key and cannot read this one's values.
    const fs::path otherFolder = dataDir / "other-install";
    // Both installs share one preference store here, so the sealed text is present for the second
    // one too. Only its key, made in the other folder, differs.
    DefaultLocalStorageService otherInstall(otherFolder);
    EXPECT_EQ(otherInstall.ReadStringEncrypted("sealed"), "");
    EXPECT_NE(FileText(otherFolder / LocalStorageCipher::KEY_FILE_NAME), FileText(KeyFile()));
    // The single report comes from the other install, so the later run decrypted without one.
    EXPECT_EQ(reports->handled.size(), 1u);
}

TEST_F(DefaultLocalStorageServiceTest, AKeyFileOthersCouldReadIsMadePrivateAgain) {
    service.SaveStringEncrypted("sealed", SECRET);
    // Replaces the mode with 0444, which also takes away the owner's write permission. The next
    // run must restore 0600 and keep the same key, or the saved text would be lost.
    fs::permissions(KeyFile(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    engine::ScopedLogCapture capture;
    DefaultLocalStorageService nextRun;
    EXPECT_EQ(nextRun.ReadStringEncrypted("sealed"), SECRET);
    struct stat status {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "readable by others"));
}

TEST_F(DefaultLocalStorageServiceTest, AnUndecryptableTextIsReportedReadsEmptyAndIsKeptAside) {
    service.SaveStringEncrypted("sealed", SECRET);
    const std::string sealed = engine::PlayerPrefs::GetString("sealed");
    // A character of the nonce: the last ones may carry padding bits only.
    std::string altered = sealed;
    // Skips the prefix and four more characters to land inside the nonce. Switching to B when an A
    // is found, and to A otherwise, always changes the character and stays within the Base64
    // alphabet.
    char& changed = altered[LocalStorageCipher::ENCRYPTED_PREFIX.size() + 4];
    changed = changed == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string key;
        std::string stored;
    };
    // In the second row the sealed text is unaltered but stored under another name, and it must
    // fail: the encryption is tied to the key it was saved under. The rows use different keys, so
    // their side copies do not mix.
    const Case cases[] = {
        {"altered", "sealed", altered},
        {"moved to another key", "other", sealed},
        {"plain text", "plain", SECRET},
        {"prefix only", "short", std::string(LocalStorageCipher::ENCRYPTED_PREFIX)},
        {"not Base64", "junk", std::string(LocalStorageCipher::ENCRYPTED_PREFIX) + "@@@@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports->breadcrumbs.clear();
        reports->handled.clear();
        engine::PlayerPrefs::SetString(c.key, c.stored);
        EXPECT_EQ(service.ReadStringEncrypted(c.key), "");
        EXPECT_EQ(reports->breadcrumbs,
                  std::vector<std::string>{"Failed to decrypt cached value stored under \"" +
                                           c.key + "\""});
        ASSERT_EQ(reports->handled.size(), 1u);
        EXPECT_EQ(reports->handled[0].type, "FormatException");
        // The text that failed stays where it was, and the side key gets a copy of it.
        EXPECT_EQ(engine::PlayerPrefs::GetString(c.key), c.stored);
        EXPECT_EQ(engine::PlayerPrefs::GetString(c.key + ".undecryptable"), c.stored);
    }

    // Only the first undecryptable text is kept.
    engine::PlayerPrefs::SetString("sealed", SECRET);
    EXPECT_EQ(service.ReadStringEncrypted("sealed"), "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("sealed.undecryptable"), altered);
}

TEST_F(DefaultLocalStorageServiceTest, ABrokenKeyFileIsKeptAsideAndReplaced) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "The local storage key file was unusable and was kept as");
    // Makes a proper key first, so that there is a value to lose when the file is cut to five
    // bytes.
    service.SaveStringEncrypted("sealed", SECRET);
    { std::ofstream(KeyFile(), std::ios::trunc) << "short"; }
    engine::ScopedLogCapture capture;
    DefaultLocalStorageService nextRun;
    // The replacement key cannot open text sealed with the old one, so the value reads as empty.
    EXPECT_EQ(nextRun.ReadStringEncrypted("sealed"), "");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "local storage key file was unusable"));
    EXPECT_EQ(fs::file_size(KeyFile()), LocalStorageCipher::KEY_SIZE);
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(app->PersistentDataPath())) {
        // The end of the file name varies, so the folder is scanned for the fixed beginning.
        // Exactly one such file, still holding the damaged bytes, must exist.
        if (entry.path().filename().string().starts_with("local-storage.key.corrupt-")) {
            ++keptAside;
            EXPECT_EQ(FileText(entry.path()), "short");
        }
    }
    EXPECT_EQ(keptAside, 1);
    nextRun.SaveStringEncrypted("sealed", SECRET);
    EXPECT_EQ(nextRun.ReadStringEncrypted("sealed"), SECRET);
}

TEST_F(DefaultLocalStorageServiceTest, WithoutADataFolderNothingIsEncrypted) {
    // Without the app there is no data folder to hold a key. A read of an absent key still
    // answers, but a save throws and stores nothing rather than falling back to plain text.
    app.reset();
    DefaultLocalStorageService homeless;
    EXPECT_EQ(homeless.ReadStringEncrypted("absent"), "");
    EXPECT_THROW(homeless.SaveStringEncrypted("sealed", SECRET), engine::InvalidOperationException);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("sealed"));
}

TEST_F(DefaultLocalStorageServiceTest, AnEncryptedCachedValueLeavesNoPlainTextInTheStoreFile) {
    const fs::path file = app->PersistentDataPath() / engine::SqlitePrefsStore::FILE_NAME;
    // A long, distinctive number, so that a match in the raw bytes would mean the value itself was
    // written there.
    const int secretNumber = 918273645;
    {
        auto opened = engine::SqlitePrefsStore::Open(file);
        ASSERT_EQ(opened.outcome, engine::SqlitePrefsStore::Outcome::Opened) << opened.error;
        engine::ScopedPrefsStore scoped(std::move(opened.store));
        CachedValue<SerializableInt>("vault", true).SetValue(secretNumber);
    }
    std::string bytes;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        bytes += FileText(entry.path());  // the database and its write-ahead log
    // Key names are stored readable, and finding this one shows that the right bytes were
    // searched. Without it the two checks below would also pass on an empty string.
    EXPECT_NE(bytes.find("vault"), std::string::npos);
    EXPECT_EQ(bytes.find(std::to_string(secretNumber)), std::string::npos);
    // Looks for the JSON member name too, so that not even the form of the value shows.
    EXPECT_EQ(bytes.find("_value"), std::string::npos);

    auto reopened = engine::SqlitePrefsStore::Open(file);
    engine::ScopedPrefsStore scoped(std::move(reopened.store));
    CachedValue<SerializableInt> cached("vault", true);
    EXPECT_EQ(cached.Value().Value(), secretNumber);
    EXPECT_TRUE(cached.HasSetValue());
}

TEST_F(DefaultLocalStorageServiceTest, AnEncryptedValueThatFailsToParseIsKeptAsideSealed) {
    // Decrypts well but has text where a number belongs, so the failure happens in CachedValue's
    // parsing and not in the service.
    service.SaveStringEncrypted("vault", "{\"_value\":\"not a number but private\"}");
    CachedValue<SerializableInt> cached("vault", true);
    EXPECT_EQ(cached.Value().Value(), 0);
    EXPECT_FALSE(cached.HasSetValue());
    // The report names the key and quotes nothing of the sealed text.
    EXPECT_EQ(reports->breadcrumbs,
              std::vector<std::string>{"Failed to parse encrypted cached value \"vault\""});
    ASSERT_EQ(reports->handled.size(), 1u);
    EXPECT_EQ(reports->handled[0].type, "MalformedJsonException");
    EXPECT_EQ(reports->handled[0].message, "The encrypted cached value \"vault\" failed to parse.");
    // The copy is sealed again for its own name. Encryption is tied to the key, so the raw text
    // moved from "vault" would not decrypt under "vault.corrupt", as the last check requires.
    const std::string kept = engine::PlayerPrefs::GetString("vault.corrupt");
    EXPECT_TRUE(kept.starts_with(LocalStorageCipher::ENCRYPTED_PREFIX));
    EXPECT_EQ(kept.find("private"), std::string::npos);
    EXPECT_EQ(service.ReadStringEncrypted("vault.corrupt"),
              "{\"_value\":\"not a number but private\"}");
}

}  // namespace
