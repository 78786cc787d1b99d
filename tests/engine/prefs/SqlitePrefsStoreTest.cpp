/*
 * Exercises the SQLite store against real files in a temporary folder: private permissions, exact
 * storage of odd texts, recovery from damaged or linked files, the fall back to memory, and
 * retries of failed writes. Tests prepare or inspect the file through RawDatabase, a separate
 * connection, and go through the store for the rest. The outcome of Open tells the cases apart:
 * Opened for a usable file, Recovered when a bad one was set aside, InMemory when nothing can be
 * written. Stores are usually closed before the file is opened again or its bytes are changed, so
 * that the file itself is what gets tested.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::LogLevel;
using engine::ScopedLogCapture;
using engine::SqlitePrefsStore;
using Outcome = engine::SqlitePrefsStore::Outcome;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

// A second, plain connection to the file: what another process or tool would see.
class RawDatabase {
public:
    // sqlite3_open creates a missing file once something is written, which the tests use to build
    // databases by hand. The handle is normally set even on failure, so the message can be read
    // from it and the destructor can close it.
    explicit RawDatabase(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK)
            ADD_FAILURE() << sqlite3_errmsg(_db);
    }
    ~RawDatabase() { sqlite3_close(_db); }
    // A copy would close the same handle a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Execute(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "");
        }
        // SQLite allocates the message, so SQLite must free it; a null pointer is fine here.
        sqlite3_free(message);
    }
    // Gives the first column of the first row, or -1 when the statement cannot be prepared or has
    // no row. The callers expect 0 or more, so an error cannot look like a pass.
    std::int64_t Scalar(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr);
        std::int64_t value = -1;
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        // Needed on each path: a statement left open keeps its read lock and makes sqlite3_close
        // refuse to close the connection.
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* _db = nullptr;
};

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder / SqlitePrefsStore::FILE_NAME; }

    // Opens the fixture's own file and fails the test if the store had to recover or fall back to
    // memory. The test goes on after such a failure.
    std::unique_ptr<engine::IPrefsStore> OpenExpectingSuccess() {
        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(File());
        EXPECT_EQ(opened.outcome, Outcome::Opened) << opened.error;
        EXPECT_TRUE(opened.error.empty());
        return std::move(opened.store);
    }

    static std::unique_ptr<engine::IPrefsStore> OpenAt(const std::filesystem::path& file) {
        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
        EXPECT_EQ(opened.outcome, Outcome::Opened) << opened.error;
        return std::move(opened.store);
    }

    // Lists the files set aside in the fixture's folder. The -shm and -wal companions are left
    // out, so one kept database counts once.
    std::vector<std::filesystem::path> KeptBrokenFiles() const {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-shm") &&
                !name.ends_with("-wal")) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }

    TempFolder _folder;
};

TEST_F(SqlitePrefsStoreTest, FileAndLogArePrivateToTheUser) {
    // The usual umask would leave a file SQLite creates readable by everyone.
    mode_t previousMask = umask(022);
    {
        auto store = OpenExpectingSuccess();
        store->SetString("PlayerInfo", "{}");
        EXPECT_EQ(prefs_test::FileMode(File()), 0600u);
        // The log exists while the store is open, so it is checked inside this block.
        EXPECT_EQ(prefs_test::FileMode(File().string() + "-wal"), 0600u);
    }
    chmod(File().c_str(), 0644);
    // A file that already exists with mode 0644 must be tightened by the mere act of opening it.
    OpenExpectingSuccess();
    EXPECT_EQ(prefs_test::FileMode(File()), 0600u);
    // The umask belongs to the whole process and would otherwise carry over into later tests.
    umask(previousMask);
}

// The texts serve as keys and as values. They hold quotes, SQL fragments, parameter markers, outer
// spaces, control characters and an empty string, so text pasted into a statement, trimmed or
// escaped would come back changed or break the statement.
TEST_F(SqlitePrefsStoreTest, KeysAndValuesAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "",
        "it's",
        "\"double\"",
        "'; DROP TABLE prefs; --",
        "x' OR '1'='1",
        "?1 :name @p $v %_*",
        "back\\slash",
        "  spaced  ",
        "line\nbreak\ttab",
        "namespace::vexlo::install_id",
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xE9\x8D\xB5 \xF0\x9F\x8E\xB2",
    };
    {
        auto store = OpenExpectingSuccess();
        for (const auto& text : texts)
            store->SetString(text, "value of " + text);
    }
    auto store = OpenExpectingSuccess();
    for (const auto& text : texts) {
        EXPECT_EQ(store->GetString(text, "<missing>"), "value of " + text) << text;
    }
    // The row count shows that no two keys were merged into one, for instance by trimming.
    EXPECT_EQ(RawDatabase(File()).Scalar("SELECT count(*) FROM prefs"),
              static_cast<std::int64_t>(texts.size()));
}

// One way to spoil a file. `make` is a plain function pointer, so the lambdas in the table cannot
// capture anything.
struct BrokenFile {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

const BrokenFile BROKEN_FILES[] = {
    {"random bytes",
     [](const std::filesystem::path& file) {
         std::string bytes(8192, '\0');
         // A fixed seed gives the same bytes on each run. The unsigned state wraps around on
         // overflow, and each byte takes bits 16 to 23 of it.
         std::uint32_t state = 12345;
         for (char& byte : bytes)
             byte = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
         WriteBytes(file, bytes);
     }},
    {"text", [](const std::filesystem::path& file) { WriteBytes(file, "not a database\n"); }},
    {"foreign prefs table",
     [](const std::filesystem::path& file) {
         // This is a sound SQLite database, but its prefs table has other columns, so the store
         // must reject it by its layout and not by a read error.
         RawDatabase db(file);
         db.Execute("CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES('ann', 3)");
     }},
    // SQLite reads schema formats 1 to 4; a later one is "unsupported file format",
    // which once kept the store in memory for good.
    {"schema format beyond this SQLite",
     [](const std::filesystem::path& file) {
         { RawDatabase(file).Execute("CREATE TABLE t(x); INSERT INTO t VALUES(1)"); }
         std::string bytes = ReadBytes(file);
         // The schema format is a big-endian 32-bit number at offset 44 of the file header, so
         // these bytes make it 5. The explicit length is needed because the literal starts with a
         // zero byte.
         bytes.replace(44, 4, std::string("\0\0\0\5", 4));
         WriteBytes(file, bytes);
     }},
};

TEST_F(SqlitePrefsStoreTest, BrokenFileIsKeptAsideAndANewOneStarted) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "Preference file");
    for (const auto& broken : BROKEN_FILES) {
        SCOPED_TRACE(broken.name);
        // A new folder for each case, so neither the set-aside file nor the new one can affect the
        // next case.
        TempFolder folder;
        std::filesystem::path file = folder / SqlitePrefsStore::FILE_NAME;
        broken.make(file);
        std::string original = ReadBytes(file);
        ScopedLogCapture capture;

        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
        EXPECT_EQ(opened.outcome, Outcome::Recovered);
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "is unreadable"));
        EXPECT_TRUE(opened.keptBrokenFile.filename().string().starts_with("prefs.db.corrupt-"))
            << opened.keptBrokenFile;
        // Compared inside EXPECT_TRUE, so that a mismatch does not print kilobytes of binary data.
        EXPECT_TRUE(ReadBytes(opened.keptBrokenFile) == original);
        opened.store->SetInt("score", 12);
        opened.store.reset();

        // The replacement must be an ordinary file by now: it opens without another recovery and
        // holds the value written after the first one.
        SqlitePrefsStore::OpenResult reopened = SqlitePrefsStore::Open(file);
        EXPECT_EQ(reopened.outcome, Outcome::Opened) << reopened.error;
        EXPECT_EQ(reopened.store->GetInt("score", 0), 12);
        EXPECT_TRUE(ReadBytes(opened.keptBrokenFile) == original);
    }
}

// A link in place of the file or a companion is never followed: the link is
// set aside, what it points at keeps its mode and bytes, and a plain file takes
// its place.
TEST_F(SqlitePrefsStoreTest, LinkedFilesAreSetAsideUnfollowed) {
    solvane::testing::ExpectLog setAside(engine::LogLevel::Error, "is a link or not a plain file");
    for (const char* linked : {"", "-wal", "-journal"}) {
        SCOPED_TRACE(std::string("linked: prefs.db") + linked);
        TempFolder folder;
        std::filesystem::path file = folder / SqlitePrefsStore::FILE_NAME;
        std::filesystem::path target = folder / "elsewhere.db";
        // For a companion link the real database must exist first. For the empty suffix the link
        // itself takes the place of prefs.db.
        if (*linked != '\0') {
            { RawDatabase(file).Execute("CREATE TABLE t(x)"); }
            chmod(file.c_str(), 0600);
        }
        { RawDatabase(target).Execute("CREATE TABLE prefs(key, kind, value)"); }
        // The mode serves as a marker: the store gives its own files 0600, so a followed link
        // would show up as a changed mode on the target.
        chmod(target.c_str(), 0644);
        const std::string targetBytes = ReadBytes(target);
        std::filesystem::path link = file;
        // += appends without a separator and gives prefs.db-wal, where / would give a path inside
        // prefs.db.
        link += linked;
        std::filesystem::create_symlink(target, link);
        ScopedLogCapture capture;

        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
        EXPECT_EQ(opened.outcome, Outcome::Recovered) << opened.error;
        EXPECT_EQ(prefs_test::FileMode(target), 0644u);
        EXPECT_TRUE(ReadBytes(target) == targetBytes);
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_FALSE(std::filesystem::is_symlink(link));
        // Writing and closing come before the second comparison, so a write that went through the
        // link would be seen in the target's bytes.
        opened.store->SetInt("score", 12);
        opened.store.reset();
        EXPECT_TRUE(ReadBytes(target) == targetBytes);
        EXPECT_EQ(OpenAt(file)->GetInt("score", 0), 12);
    }
}

// Destroys the index of the table and leaves the table's own pages alone, so the entries can still
// be found by reading the rows themselves.
TEST_F(SqlitePrefsStoreTest, DamagedFileGivesUpTheEntriesStillReadable) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "Preference file");
    constexpr int COUNT = 100;
    {
        auto store = OpenExpectingSuccess();
        for (int i = 0; i < COUNT; ++i)
            store->SetInt("key" + std::to_string(i), i);
    }
    std::int64_t pageSize = 0;
    std::int64_t indexPage = 0;
    {
        RawDatabase db(File());
        pageSize = db.Scalar("PRAGMA page_size");
        indexPage = db.Scalar("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    }
    // Page 1 holds the file header and the schema, and damage there would test something else.
    // This also stops on the -1 that Scalar gives on failure.
    ASSERT_GT(indexPage, 1);
    std::string bytes = ReadBytes(File());
    // Makes sure the page lies wholly inside the file before it is overwritten.
    ASSERT_GE(static_cast<std::int64_t>(bytes.size()), indexPage * pageSize);
    // Pages count from 1, so page n starts at (n - 1) * pageSize: page 3 of 4096 bytes starts at
    // byte 8192.
    std::fill_n(bytes.begin() + (indexPage - 1) * pageSize, pageSize, '\xA5');
    WriteBytes(File(), bytes);
    ScopedLogCapture capture;

    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(File());
    ASSERT_EQ(opened.outcome, Outcome::Recovered);
    EXPECT_TRUE(ReadBytes(opened.keptBrokenFile) == bytes);
    opened.store.reset();

    // Opened again to show that the rescued entries were written to the new file and did not just
    // live in the recovering store.
    auto store = OpenExpectingSuccess();
    for (int i = 0; i < COUNT; ++i)
        EXPECT_EQ(store->GetInt("key" + std::to_string(i), -1), i);
}

TEST_F(SqlitePrefsStoreTest, UnreadableRowsAreIgnoredUntilOverwritten) {
    {
        RawDatabase db(File());
        db.Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value)");
        // One good row and five bad ones: a kind that is not known, text under the int kind,
        // 4294967296, which is 2 to the power 32 and does not fit an int32, a blob under kind 3,
        // and no kind at all. SQLite accepts them because the value column has no declared type.
        db.Execute(
            "INSERT INTO prefs VALUES ('good', 1, 5), ('unknown kind', 99, 'x'),"
            " ('text as int', 1, 'five'), ('too big', 1, 4294967296), ('blob', 3, x'00ff'),"
            " ('no kind', NULL, 1)");
    }
    ScopedLogCapture capture;
    auto store = OpenExpectingSuccess();
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "ignored 5 entries"));
    EXPECT_EQ(store->GetInt("good", 0), 5);
    for (const char* key : {"unknown kind", "text as int", "too big", "blob", "no kind"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    EXPECT_EQ(store->GetInt("too big", -1), -1);

    // A bad row still occupies its key in the file, so setting the key must replace that row, and
    // deleting it must remove the row although HasKey said false.
    store->SetInt("too big", 3);
    store->DeleteKey("unknown kind");
    store.reset();
    store = OpenExpectingSuccess();
    EXPECT_EQ(store->GetInt("too big", -1), 3);
    EXPECT_EQ(RawDatabase(File()).Scalar("SELECT count(*) FROM prefs WHERE key = 'unknown kind'"),
              0);
}

TEST_F(SqlitePrefsStoreTest, UncreatableFileFallsBackToMemory) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Preferences are kept in memory for this session");
    // A file where the folder should be: no user, root included, can create it.
    WriteBytes(_folder / "blocker", "x");
    std::filesystem::path file = _folder / "blocker" / SqlitePrefsStore::FILE_NAME;
    ScopedLogCapture capture;

    // The fallback still hands out a working store, so callers need no special case; the outcome
    // and the error text tell them that nothing will be kept.
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
    EXPECT_EQ(opened.outcome, Outcome::InMemory);
    EXPECT_FALSE(opened.error.empty());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "kept in memory"));
    opened.store->SetString("currentWorld", "2");
    EXPECT_EQ(opened.store->GetString("currentWorld", ""), "2");
    EXPECT_TRUE(opened.store->HasKey("currentWorld"));
}

// Reasons the unprivileged child below can fail, as its exit status.
enum ChildFailure {
    // Numbering from 10 keeps these apart from 0 for success and below the 128 plus signal number
    // that RunInChild gives for a killed child.
    CANNOT_DROP_PRIVILEGES = 10,
    NOT_IN_MEMORY,
    LOST_VALUE,
    NO_ERROR_LOGGED,
    NO_SET
};

TEST_F(SqlitePrefsStoreTest, ReadOnlyFolderKeepsCommittedValues) {
    {
        auto store = OpenExpectingSuccess();
        store->SetString("PlayerInfo", "{\"name\":\"Ann\"}");
        store->SetInt("totalWins", 4);
    }
    constexpr uid_t NOBODY = 65534;
    bool root = geteuid() == 0;
    // Permissions do not bind root, so the child drops to an ordinary user.
    if (root) {
        // The child must own the folder and the file, so that the owner bits set below are the
        // ones that bind it.
        ASSERT_EQ(chown(_folder.Path().c_str(), NOBODY, NOBODY), 0);
        ASSERT_EQ(chown(File().c_str(), NOBODY, NOBODY), 0);
    }
    // Read and enter but not write: no file can be created in the folder, a companion of the
    // database included.
    ASSERT_EQ(chmod(_folder.Path().c_str(), 0500), 0);

    // Runs in a child because dropping root cannot be undone. A failed check there would not reach
    // this process, so the child reports through its exit status.
    int status = prefs_test::RunInChild([&]() -> int {
        // The group goes first: after setuid the process no longer has the right to change it.
        if (root && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            return CANNOT_DROP_PRIVILEGES;
        // The child's own declaration: the line is logged in this process.
        solvane::testing::ExpectLog expected(LogLevel::Error, "kept in memory");
        ScopedLogCapture capture;
        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(File());
        if (opened.outcome != Outcome::InMemory)
            return NOT_IN_MEMORY;
        if (opened.store->GetString("PlayerInfo", "") != "{\"name\":\"Ann\"}" ||
            opened.store->GetInt("totalWins", 0) != 4) {
            return LOST_VALUE;
        }
        if (!capture->Contains(LogLevel::Error, "kept in memory"))
            return NO_ERROR_LOGGED;
        // A change must still work for the session, although it has nowhere to go on disk.
        opened.store->SetInt("totalWins", 5);
        return opened.store->GetInt("totalWins", 0) == 5 ? 0 : NO_SET;
    });
    EXPECT_EQ(status, 0);

    // Write permission is needed again for a normal open.
    ASSERT_EQ(chmod(_folder.Path().c_str(), 0700), 0);
    auto store = OpenExpectingSuccess();
    // The 5 set by the child lived in its memory alone, so the file still says 4.
    EXPECT_EQ(store->GetInt("totalWins", 0), 4);
    // A folder that cannot be written is no sign of damage, so the good file must not have been
    // set aside.
    EXPECT_TRUE(KeptBrokenFiles().empty());
}

TEST_F(SqlitePrefsStoreTest, FailedWritesStayForTheSessionAndAreRetried) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "Cannot save preferences to");
    SqlitePrefsStore::OpenResult opened =
        SqlitePrefsStore::Open(File(), std::chrono::milliseconds(0));
    ASSERT_EQ(opened.outcome, Outcome::Opened);
    // Reaches HasUnsavedChanges, which is called on the concrete type here. The reference is good
    // until `opened.store` is reset.
    auto& store = dynamic_cast<SqlitePrefsStore&>(*opened.store);
    store.SetInt("old", 1);
    RawDatabase other(File());
    ScopedLogCapture capture;

    // IMMEDIATE takes the write lock right away, without waiting for a first change, so the
    // store's next writes fail.
    other.Execute("BEGIN IMMEDIATE");  // another writer holds the file
    store.SetString("name", "Ann");
    store.SetInt("score", 3);
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);  // once per run of failures
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Cannot save preferences"));
    // Reads are answered with the new value although the file does not have it yet.
    EXPECT_EQ(store.GetString("name", ""), "Ann");
    EXPECT_TRUE(store.HasUnsavedChanges());
    other.Execute("COMMIT");
    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());

    other.Execute("BEGIN IMMEDIATE");
    // The delete-all and the set after it both wait for the lock to go. They must be applied in
    // that order, which leaves "after" as the surviving key.
    store.DeleteAll();
    store.SetInt("after", 2);
    other.Execute("COMMIT");
    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
    opened.store.reset();

    auto reopened = OpenExpectingSuccess();
    EXPECT_FALSE(reopened->HasKey("old"));
    EXPECT_FALSE(reopened->HasKey("name"));
    EXPECT_EQ(reopened->GetInt("after", 0), 2);
}

// Nothing here calls Save: the write fails under the lock, the lock goes, and closing the store
// has to do the retry.
TEST_F(SqlitePrefsStoreTest, UnsavedChangesAreWrittenWhenTheStoreCloses) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "Cannot save preferences to");
    SqlitePrefsStore::OpenResult opened =
        SqlitePrefsStore::Open(File(), std::chrono::milliseconds(0));
    ASSERT_EQ(opened.outcome, Outcome::Opened);
    ScopedLogCapture capture;
    {
        RawDatabase other(File());
        other.Execute("BEGIN IMMEDIATE");
        opened.store->SetString("LastShownScores", "[1,2]");
        other.Execute("COMMIT");
    }
    // The capture is still active here, so the line logged while the store closes can be checked.
    opened.store.reset();
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "saved to"));
    EXPECT_EQ(OpenExpectingSuccess()->GetString("LastShownScores", ""), "[1,2]");
}

// A backlog (changes a failure left unsaved) is written in one transaction, so
// the file holds all of it or none. Triggers in the file refuse chosen rows: the
// second row of the backlog fails after the first was written.
TEST_F(SqlitePrefsStoreTest, ABacklogIsWrittenAllOrNothing) {
    // RAISE(ABORT) makes the insert of this one row fail and leaves other keys writable, so a
    // failure can be placed in the middle of a backlog.
    const char* REFUSE_B =
        "CREATE TRIGGER refuse_b BEFORE INSERT ON prefs WHEN NEW.key = 'b'"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END";
    const char* REFUSE_DELETE =
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END";
    struct Case {
        const char* name;
        // Leaves a backlog whose last write failed on row "b".
        std::function<void(SqlitePrefsStore&, RawDatabase&)> makeBacklog;
        // Rows in the file once the backlog could be saved.
        std::int64_t savedRows;
    };
    const Case cases[] = {
        {"two keys, written in key order",
         [&](SqlitePrefsStore& store, RawDatabase& file) {
             file.Execute(REFUSE_B);
             // This write fails and stays pending. The next set then writes both in key order: "a"
             // goes in, "b" is refused, and "a" must be rolled back with it.
             store.SetInt("b", 2);
             store.SetInt("a", 1);
         },
         3},
        {"a delete-all and a key after it",
         [&](SqlitePrefsStore& store, RawDatabase& file) {
             file.Execute(REFUSE_DELETE);
             // Refused by the trigger, so the delete-all stays pending and "kept" remains in the
             // file.
             store.DeleteAll();
             // Now the delete can succeed and the insert of "b" fails after it, so the rollback
             // has to bring "kept" back.
             file.Execute("DROP TRIGGER refuse_delete");
             file.Execute(REFUSE_B);
             store.SetInt("b", 2);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's folder, and removing the file also removes the triggers
        // and rows of the case before.
        std::filesystem::remove(File());
        solvane::testing::ExpectLog refused(LogLevel::Error, "Cannot save preferences to");
        SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(File());
        ASSERT_EQ(opened.outcome, Outcome::Opened);
        auto& store = dynamic_cast<SqlitePrefsStore&>(*opened.store);
        store.SetInt("kept", 7);
        RawDatabase file(File());

        c.makeBacklog(store, file);
        ASSERT_TRUE(store.HasUnsavedChanges());
        // The file is as it was before the backlog.
        EXPECT_EQ(file.Scalar("SELECT count(*) FROM prefs"), 1);
        // Shows that the single row left is the original one and not a row of the backlog.
        EXPECT_EQ(file.Scalar("SELECT value FROM prefs WHERE key = 'kept'"), 7);

        file.Execute("DROP TRIGGER refuse_b");
        store.Save();
        EXPECT_FALSE(store.HasUnsavedChanges());
        // In the first case "kept", "a" and "b" make 3 rows; in the second the delete-all removes
        // "kept" and leaves "b" alone.
        EXPECT_EQ(file.Scalar("SELECT count(*) FROM prefs"), c.savedRows);
        EXPECT_EQ(file.Scalar("SELECT value FROM prefs WHERE key = 'b'"), 2);
    }
}

}  // namespace
