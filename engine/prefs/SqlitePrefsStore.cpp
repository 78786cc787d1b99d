#include "engine/prefs/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/DefaultDataFolder.h"

namespace engine {

namespace {

constexpr mode_t FILE_MODE = 0600;
// SQLite's companions of a database file. A write-ahead log or journal left next
// to a different database would be replayed into it, so they always move with it.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};
constexpr std::size_t MAX_LOGGED_KEY = 64;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

bool Exists(const std::filesystem::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " '" + path.string() + "': " + std::strerror(errno);
}

std::string Describe(sqlite3* db, int code) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return message + " (code " + std::to_string(code) + ")";
}

// Codes that say the file cannot be reached now (locked, read-only, a full or
// failing disk), as opposed to the file itself being unusable. Every other
// failure (not a database, corrupt, a format this SQLite does not read, a
// foreign table) means the file will never serve as it is.
bool IsUnreachableCode(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

bool IsLink(const std::filesystem::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string ShortKey(std::string_view key) {
    if (key.size() <= MAX_LOGGED_KEY)
        return std::string(key);
    return std::string(key.substr(0, MAX_LOGGED_KEY)) + "...";
}

int Prepare(sqlite3* db, const char* sql, StatementHandle& statement) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code;
}

int Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Steps a statement that returns no rows and readies it for its next use.
int Run(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: every caller keeps the text alive until the statement is reset.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return sqlite3_bind_int(statement, index, *number);
    }
    if (const auto* real = std::get_if<float>(&value)) {
        // SQLite turns a NaN into NULL anyway; saying so keeps the load rule plain.
        if (std::isnan(*real))
            return sqlite3_bind_null(statement, index);
        return sqlite3_bind_double(statement, index, *real);
    }
    return BindText(statement, index, std::get<std::string>(value));
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, sqlite3_column_bytes(statement, column))
                : std::string_view();
}

// The value of one row, or nothing when its kind is unknown or its value does not
// fit the kind.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER)
        return std::nullopt;
    sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    int type = sqlite3_column_type(row, 2);
    if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER) {
        sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return PrefValue(static_cast<std::int32_t>(number));
    }
    if (kind == static_cast<int>(PrefKind::Float) && type == SQLITE_FLOAT) {
        return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
    }
    if (kind == static_cast<int>(PrefKind::Float) && type == SQLITE_NULL) {
        return PrefValue(std::numeric_limits<float>::quiet_NaN());
    }
    if (kind == static_cast<int>(PrefKind::String) && type == SQLITE_TEXT) {
        return PrefValue(std::string(ColumnText(row, 2)));
    }
    return std::nullopt;
}

// Reads every well-formed row into `into`, stopping at the first error, whose
// code it returns. Rows it cannot use are counted and logged once.
int LoadRows(sqlite3* db, MemoryPrefsStore& into, const std::filesystem::path& file) {
    StatementHandle select;
    int code = Prepare(db, "SELECT key, kind, value FROM prefs", select);
    if (code != SQLITE_OK)
        return code;
    std::size_t ignored = 0;
    std::string firstIgnored;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::optional<PrefValue> value = DecodeValue(select.get());
        bool keyIsText = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
        if (value && keyIsText) {
            into.Set(ColumnText(select.get(), 0), std::move(*value));
            continue;
        }
        if (ignored++ == 0)
            firstIgnored = ShortKey(ColumnText(select.get(), 0));
    }
    if (ignored > 0) {
        Log::Warning("Preference file '" + file.string() + "': ignored " + std::to_string(ignored) +
                     " entries of unknown kind or bad value (first '" + firstIgnored + "')");
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// "file:" URI of a path, for the URI-only open options.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
}

int ReadInto(const std::string& name, int flags, MemoryPrefsStore& values,
             const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    DatabaseHandle db(raw);
    return code == SQLITE_OK ? LoadRows(db.get(), values, file) : code;
}

// Whatever can still be read from `file` without writing to it. A link is not
// followed: what it points at is not the game's to read.
MemoryPrefsStore ReadWhatRemains(const std::filesystem::path& file) {
    MemoryPrefsStore values;
    if (!Exists(file) || IsLink(file))
        return values;
    int code = ReadInto(file.string(), SQLITE_OPEN_READONLY, values, file);
    // A log-mode file cannot be read where its index file cannot be made (a
    // read-only folder). With no log beside it the file alone holds everything,
    // so it can be read as unchanging.
    if (code != SQLITE_OK && !Exists(WithSuffix(file, "-wal"))) {
        values.DeleteAll();
        ReadInto(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values,
                 file);
    }
    return values;
}

// A quick structural check of every page, so a damaged index is found now and
// not by a later write. Returns SQLITE_CORRUPT with the first finding in `error`.
int CheckIntegrity(sqlite3* db, std::string& error) {
    StatementHandle check;
    int code = Prepare(db, "PRAGMA quick_check(1)", check);
    if (code != SQLITE_OK)
        return code;
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW)
        return code;
    std::string_view finding = ColumnText(check.get(), 0);
    if (finding == "ok")
        return SQLITE_OK;
    error = "integrity check failed: " + std::string(finding);
    return SQLITE_CORRUPT;
}

enum class FileState { Ready, Unusable, Unreachable };

// Makes an existing file private to the user. Links are never followed: the
// mode (and later the contents) of whatever a link points at are not ours. A
// missing file is fine; a link or anything but a plain file is unusable.
FileState MakePrivate(const std::filesystem::path& file, bool create, std::string& error) {
    int flags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0);
    int fd = open(file.c_str(), flags, FILE_MODE);
    if (fd < 0) {
        if (errno == ENOENT && !create)
            return FileState::Ready;
        if (errno == ELOOP || errno == ENXIO || errno == EISDIR) {
            error = "'" + file.string() + "' is a link or not a plain file";
            return FileState::Unusable;
        }
        error = SystemError("cannot open", file);
        return FileState::Unreachable;
    }
    struct stat info {};
    bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && (info.st_mode & 07777) != FILE_MODE && fchmod(fd, FILE_MODE) != 0) {
        Log::Warning(SystemError("Cannot make the preference file private:", file));
    }
    close(fd);
    if (!regular) {
        error = "'" + file.string() + "' is not a plain file";
        return FileState::Unusable;
    }
    return FileState::Ready;
}

// Creates the file private to the user before SQLite sees it (SQLite would
// create it with the umask's mode), and makes an existing one and its
// companions private (SQLite gives new companions the file's mode).
FileState PrepareFile(const std::filesystem::path& file, std::string& error) {
    FileState state = MakePrivate(file, true, error);
    for (const char* suffix : SIDE_FILES) {
        if (state == FileState::Ready)
            state = MakePrivate(WithSuffix(file, suffix), false, error);
    }
    return state;
}

// Renames a broken file and its companions to "<file>.corrupt-<unix time>";
// returns the new name, or an empty path with the reason in `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path base = WithSuffix(file, ".corrupt-" + std::to_string(std::time(nullptr)));
    std::filesystem::path target = base;
    for (int attempt = 2; Exists(target); ++attempt) {
        target = WithSuffix(base, "-" + std::to_string(attempt));
    }
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        error = SystemError("cannot move aside", file);
        return {};
    }
    for (const char* suffix : SIDE_FILES) {
        std::filesystem::path side = WithSuffix(file, suffix);
        if (Exists(side) && std::rename(side.c_str(), WithSuffix(target, suffix).c_str()) != 0) {
            error = SystemError("cannot move aside", side);
            return {};
        }
    }
    return target;
}

}  // namespace

struct SqlitePrefsStore::Connection {
    // Declared first so the statements are finalized before it closes.
    DatabaseHandle db;
    StatementHandle upsert;
    StatementHandle remove;
    StatementHandle removeAll;
};

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path) : _path(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    Flush();
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const std::filesystem::path& file,
                                                    std::chrono::milliseconds busyTimeout) {
    OpenResult result;
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file));
    OpenStatus status = store->Connect(busyTimeout, result.error);
    if (status == OpenStatus::Ok) {
        result.store = std::move(store);
        return result;
    }
    store.reset();
    MemoryPrefsStore remains = ReadWhatRemains(file);
    if (status == OpenStatus::Broken) {
        std::string reason;
        result.keptBrokenFile = MoveAside(file, reason);
        if (!result.keptBrokenFile.empty()) {
            std::unique_ptr<SqlitePrefsStore> fresh(new SqlitePrefsStore(file));
            if (fresh->Connect(busyTimeout, reason) == OpenStatus::Ok) {
                for (const auto& [key, value] : remains.All()) {
                    fresh->_values.Set(key, value);
                    fresh->_pendingKeys.insert(key);
                }
                fresh->Flush();
                Log::Error("Preference file '" + file.string() + "' is unreadable (" +
                           result.error + "); kept it as '" + result.keptBrokenFile.string() +
                           "' and started a new one with the " +
                           std::to_string(remains.All().size()) + " entries still readable");
                result.store = std::move(fresh);
                result.outcome = Outcome::Recovered;
                return result;
            }
        }
        result.error += "; " + reason;
    }
    Log::Error("Preferences are kept in memory for this session: '" + file.string() +
               "' cannot be used (" + result.error + ")");
    result.store = std::make_unique<MemoryPrefsStore>(std::move(remains));
    result.outcome = Outcome::InMemory;
    return result;
}

SqlitePrefsStore::OpenStatus SqlitePrefsStore::Connect(std::chrono::milliseconds busyTimeout,
                                                       std::string& error) {
    std::string folderError;
    if (_path.has_parent_path())
        CreatePrivateDirectories(_path.parent_path(), folderError);
    switch (PrepareFile(_path, error)) {
        case FileState::Ready:
            break;
        case FileState::Unusable:
            return OpenStatus::Broken;
        case FileState::Unreachable:
            return OpenStatus::Unavailable;
    }

    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    // NOFOLLOW: a link put in place after the check above is refused too.
    int code =
        sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    connection->db.reset(raw);
    if (code == SQLITE_OK)
        code = Configure(raw, busyTimeout, error);
    if (code == SQLITE_OK)
        code = CheckIntegrity(raw, error);
    // The table is checked before the journal mode changes, so a file that is
    // not ours is kept aside as it was found.
    bool foreignTable = false;
    if (code == SQLITE_OK) {
        code = PrepareTable(*connection);
        foreignTable = (code & 0xff) == SQLITE_ERROR;
    }
    if (code == SQLITE_OK)
        code = UseWriteAheadLog(raw);
    if (code == SQLITE_OK)
        code = LoadRows(raw, _values, _path);
    if (code == SQLITE_OK) {
        _connection = std::move(connection);
        return OpenStatus::Ok;
    }
    if (error.empty())
        error = Describe(raw, code);
    return foreignTable || !IsUnreachableCode(code) ? OpenStatus::Broken : OpenStatus::Unavailable;
}

int SqlitePrefsStore::Configure(sqlite3* db, std::chrono::milliseconds busyTimeout,
                                std::string& error) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return SQLITE_READONLY;
    }
    return SQLITE_OK;
}

int SqlitePrefsStore::UseWriteAheadLog(sqlite3* db) {
    StatementHandle journal;
    int code = Prepare(db, "PRAGMA journal_mode=WAL", journal);
    if (code == SQLITE_OK)
        code = sqlite3_step(journal.get());
    if (code != SQLITE_ROW)
        return code;
    if (ColumnText(journal.get(), 0) != "wal") {
        Log::Warning("Preference file '" + _path.string() + "' cannot use a write-ahead log");
    }
    // FULL syncs the log at every commit: a change that returned is on disk.
    return Execute(db, "PRAGMA synchronous=FULL");
}

int SqlitePrefsStore::PrepareTable(Connection& connection) {
    sqlite3* db = connection.db.get();
    int code =
        Execute(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value)");
    const std::pair<const char*, StatementHandle*> statements[] = {
        {"INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
         "kind = excluded.kind, value = excluded.value",
         &connection.upsert},
        {"DELETE FROM prefs WHERE key = ?1", &connection.remove},
        {"DELETE FROM prefs", &connection.removeAll},
    };
    for (const auto& [sql, statement] : statements) {
        if (code == SQLITE_OK)
            code = Prepare(db, sql, *statement);
    }
    return code;
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    _values.SetString(key, value);
    KeyChanged(key);
}

void SqlitePrefsStore::SetInt(std::string_view key, std::int32_t value) {
    _values.SetInt(key, value);
    KeyChanged(key);
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    _values.SetFloat(key, value);
    KeyChanged(key);
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}

std::int32_t SqlitePrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    return _values.HasKey(key);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    // Written even when the key is not held: the file may hold a row that was
    // ignored on load.
    _values.DeleteKey(key);
    KeyChanged(key);
}

void SqlitePrefsStore::DeleteAll() {
    _values.DeleteAll();
    _pendingKeys.clear();
    _pendingDeleteAll = true;
    if (_batchDepth == 0)
        Flush();
}

void SqlitePrefsStore::EndBatch() {
    if (_batchDepth > 0 && --_batchDepth == 0)
        Flush();
}

void SqlitePrefsStore::Save() {
    Flush();
}

void SqlitePrefsStore::KeyChanged(std::string_view key) {
    // After a failed delete-all every held key is rewritten anyway.
    if (!_pendingDeleteAll)
        _pendingKeys.emplace(key);
    if (_batchDepth == 0)
        Flush();
}

int SqlitePrefsStore::WriteRow(const std::string& key) {
    auto held = _values.All().find(key);
    if (held == _values.All().end()) {
        sqlite3_stmt* remove = _connection->remove.get();
        BindText(remove, 1, key);
        return Run(remove);
    }
    sqlite3_stmt* upsert = _connection->upsert.get();
    BindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, static_cast<int>(KindOf(held->second)));
    BindValue(upsert, 3, held->second);
    return Run(upsert);
}

bool SqlitePrefsStore::Flush() {
    if (!HasUnsavedChanges())
        return true;
    if (!_connection)
        return false;
    sqlite3* db = _connection->db.get();
    // One change commits on its own; a backlog goes in one transaction so a kill
    // leaves either all of it or none.
    bool batch = _pendingDeleteAll || _pendingKeys.size() > 1;
    int code = batch ? Execute(db, "BEGIN IMMEDIATE") : SQLITE_OK;
    if (code == SQLITE_OK)
        code = WritePending();
    if (batch && code == SQLITE_OK)
        code = Execute(db, "COMMIT");
    if (code != SQLITE_OK) {
        std::string reason = Describe(db, code);
        if (!sqlite3_get_autocommit(db))
            Execute(db, "ROLLBACK");
        ReportWriteFailure(reason);
        return false;
    }
    _pendingKeys.clear();
    _pendingDeleteAll = false;
    if (_writeFailing)
        Log::Info("Preferences are saved to '" + _path.string() + "' again");
    _writeFailing = false;
    return true;
}

int SqlitePrefsStore::WritePending() {
    if (!_pendingDeleteAll) {
        for (const std::string& key : _pendingKeys) {
            if (int code = WriteRow(key); code != SQLITE_OK)
                return code;
        }
        return SQLITE_OK;
    }
    // What is held now is everything the file should keep.
    if (int code = Run(_connection->removeAll.get()); code != SQLITE_OK)
        return code;
    for (const auto& entry : _values.All()) {
        if (int code = WriteRow(entry.first); code != SQLITE_OK)
            return code;
    }
    return SQLITE_OK;
}

void SqlitePrefsStore::ReportWriteFailure(const std::string& reason) {
    // Logged once per run of failures: a game may set a value every frame.
    if (_writeFailing)
        return;
    _writeFailing = true;
    Log::Error("Cannot save preferences to '" + _path.string() + "': " + reason +
               "; the changes stay in effect for this session and are retried on the next change");
}

}  // namespace engine
