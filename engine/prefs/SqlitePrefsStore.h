#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences kept in one SQLite file, table prefs(key TEXT PRIMARY KEY, kind
// INTEGER, value). The file is private to the user (mode 0600), runs in WAL mode
// with synchronous=FULL, and every change is its own committed transaction, so a
// change that has returned survives the process being killed.
//
// Every value is also held in memory and reads are served from there. A change
// that cannot be written (disk full, file locked by another process) is logged,
// stays in effect for the session, and is written again by the next change or
// Save(). Rows of an unknown kind or with a value that does not fit their kind
// are ignored on load (reads give the default) and left in the file until the
// key is set or deleted. A NaN float is stored as NULL (SQLite has no NaN) and
// reads back as NaN.
class SqlitePrefsStore final : public IPrefsStore {
public:
    static constexpr const char* FILE_NAME = "prefs.db";
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{2000};

    enum class Outcome {
        Opened,     // the file was opened (or created) and is in use
        Recovered,  // the file was broken: kept aside, a new file is in use
        InMemory,   // no file could be used: values live for this session only
    };

    struct OpenResult {
        std::unique_ptr<IPrefsStore> store;  // never null
        Outcome outcome = Outcome::Opened;
        std::string error;                     // why it is not Opened; empty when it is
        std::filesystem::path keptBrokenFile;  // where a broken file was moved
    };

    // Opens or creates the preference file at `file`; never throws for a bad
    // file. A file that cannot serve as it is (not a database, corrupt, in a
    // format this SQLite does not read, a foreign `prefs` table, a link or not a
    // plain file, or with a companion that is) is renamed to
    // "<file>.corrupt-<unix time>" (never deleted; a link is moved, not what it
    // points at), the entries that can still be read from it are carried over
    // (none through a link), and a new file is started. When no file can be used (a read-only
    // folder, a folder that cannot be made), the store is an in-memory one holding whatever the old
    // file still yields. Each of these is logged as an error.
    static OpenResult Open(const std::filesystem::path& file,
                           std::chrono::milliseconds busyTimeout = DEFAULT_BUSY_TIMEOUT);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;

    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Every change is committed as it is made; this only retries changes that
    // could not be written.
    void Save() override;
    // Inside a batch, changes are only held; the outermost EndBatch writes
    // them in one transaction.
    void BeginBatch() override { ++_batchDepth; }
    void EndBatch() override;

    const std::filesystem::path& Path() const { return _path; }
    // True while some change of this session is not yet on disk.
    bool HasUnsavedChanges() const { return _pendingDeleteAll || !_pendingKeys.empty(); }

private:
    enum class OpenStatus { Ok, Broken, Unavailable };
    struct Statement;
    struct Connection;

    explicit SqlitePrefsStore(std::filesystem::path path);

    OpenStatus Connect(std::chrono::milliseconds busyTimeout, std::string& error);
    static int Configure(sqlite3* db, std::chrono::milliseconds busyTimeout, std::string& error);
    int UseWriteAheadLog(sqlite3* db);
    static int PrepareTable(Connection& connection);
    void KeyChanged(std::string_view key);
    bool Flush();
    int WritePending();
    int WriteRow(const std::string& key);
    void ReportWriteFailure(const std::string& reason);

    std::filesystem::path _path;
    std::unique_ptr<Connection> _connection;
    MemoryPrefsStore _values;
    std::set<std::string, std::less<>> _pendingKeys;
    bool _pendingDeleteAll = false;
    bool _writeFailing = false;
    int _batchDepth = 0;
};

}  // namespace engine
