#include "engine/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

/// How long opening waits for the file's lock, held by another game still shutting down, say.
constexpr int kBusyTimeoutMs = 500;
/// Page size of a new file: the table holds a few hundred short rows, and every write appends
/// one page to the write-ahead log, so small pages keep both the file and each write small.
constexpr int kPageSize = 1024;
/// Maintain copies the log into the file (a checkpoint, two syncs) once it holds this many
/// pages, which keeps it near 200 KiB instead of several MiB.
constexpr int kCheckpointPages = 200;
/// A log this long is checkpointed inside the write that makes it so: only a store that is
/// never maintained gets there.
constexpr int kWriteCheckpointPages = 10 * kCheckpointPages;
/// Without rowid the table is a single b-tree keyed by `key`: one tree to update per write.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kGetSql = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kSetSql =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kAllSql = "SELECT key, value FROM kv ORDER BY key";
constexpr const char* kDeleteSql = "DELETE FROM kv WHERE key = ?1";
/// The first row whose value the game could not read back as it was written: text, a real,
/// a blob, or an integer past 32 bits.
constexpr const char* kBadValueSql =
    "SELECT key, typeof(value), substr(CAST(value AS TEXT), 1, 40) FROM kv WHERE typeof(value) != 'integer' "
    "OR value < -2147483648 OR value > 2147483647 LIMIT 1";
/// Files that belong to a database and move with it; the logs first, so that no log is ever
/// left beside a fresh file (SQLite would replay it into the new store).
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal", ""};

using Rows = std::vector<std::vector<std::string>>;

/// Runs rSql; when rRows is given, collects every row as text. Returns the SQLite code.
int Exec(sqlite3* rDb, const char* rSql, Rows* rRows = nullptr) {
    auto collect = [](void* rUser, int rCount, char** rValues, char**) -> int {
        auto& rows = *static_cast<Rows*>(rUser);
        rows.emplace_back();
        for (int i = 0; i < rCount; ++i) rows.back().emplace_back(rValues[i] ? rValues[i] : "");
        return 0;
    };
    return sqlite3_exec(rDb, rSql, rRows ? +collect : nullptr, rRows, nullptr);
}

/// Whether an error lies in the file's content, which a fresh file cures, rather than in the
/// machine (permission, a lock, the disk), which moving the player's save aside would not.
bool IsFileFault(int rCode) {
    const int primary = rCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Lower(std::string rText) {
    std::transform(rText.begin(), rText.end(), rText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return rText;
}

/// An existing kv table is usable when it has exactly a text primary key `key` and a `value`.
/// Rows of PRAGMA table_info: cid, name, type, notnull, dflt_value, pk.
bool IsUsableKvTable(const Rows& rColumns) {
    if (rColumns.size() != 2) return false;
    bool hasKey = false, hasValue = false;
    for (const auto& column : rColumns) {
        if (column.size() < 6) return false;
        const std::string name = Lower(column[1]), type = Lower(column[2]);
        if (name == "key") {
            // SQLite's affinity rules: INT wins over TEXT; CHAR, CLOB and TEXT give text.
            const bool textAffinity =
                type.find("int") == std::string::npos &&
                (type.find("char") != std::string::npos || type.find("clob") != std::string::npos ||
                 type.find("text") != std::string::npos);
            hasKey = textAffinity && column[5] == "1";
        } else if (name == "value") {
            hasValue = column[5] == "0";
        }
    }
    return hasKey && hasValue;
}

bool PathExists(const fs::path& rPath) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(rPath, ec));
}

/// SQLite deletes a -wal it finds beside a zero-length database; such a pair is kept instead.
bool IsStrandedLog(const fs::path& rPath) {
    std::error_code ec;
    const auto mainSize = fs::file_size(rPath, ec);
    if (ec || mainSize != 0) return false;
    const auto walSize = fs::file_size(rPath.string() + "-wal", ec);
    return !ec && walSize > 0;
}

/// The current UTC time as 20261222T231500Z.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Renames rPath and its companion files to "<name>.corrupt-<UTC time>[-n]"; returns the new
/// path of the database. Throws StoreError when a file cannot be moved.
fs::path MoveAside(const fs::path& rPath) {
    const std::string base = rPath.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const char* suffix : kCompanionSuffixes) taken = taken || PathExists(target + suffix);
        if (!taken) break;
        target = base + "-" + std::to_string(n);
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path from = rPath.string() + suffix;
        if (!PathExists(from)) continue;
        std::error_code ec;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            throw StoreError(
                fmt::format("Save file {} is not a usable store and could not be moved to {}: {}",
                            rPath.string(), target + suffix, ec.message()));
        }
    }
    return target;
}

/// Binds rKey as parameter 1 (an empty key binds "", never NULL). The text is not copied: it
/// must outlive the step.
int BindKey(sqlite3_stmt* rStatement, std::string_view rKey) {
    return sqlite3_bind_text(rStatement, 1, rKey.data() ? rKey.data() : "", static_cast<int>(rKey.size()),
                             SQLITE_STATIC);
}

/// Resets a statement on leaving the scope, which ends its implicit transaction.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

struct SqliteStore::Opening {
    enum class Outcome { Ok, FileFault, Failed };
    std::unique_ptr<SqliteStore> store;  // set when Ok
    Outcome outcome = Outcome::Failed;
    std::string reason;
};

SqliteStore::Opening SqliteStore::Open(const fs::path& rPath, bool rInMemory) {
    using Outcome = Opening::Outcome;
    const std::string name = rInMemory ? ":memory:" : rPath.string();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The store owns the handle from here on (SQLite hands one out even when opening fails), so
    // every early return closes it.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, name));
    auto failed = [&](int rCode, std::string rReason = {}) {
        if (rReason.empty()) rReason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rCode);
        return Opening{nullptr, IsFileFault(rCode) ? Outcome::FileFault : Outcome::Failed,
                       std::move(rReason)};
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db, 1);
    // One game owns its save: the file stays locked while the store is open, which also spares
    // every read and write the shared-memory locking of the WAL (the index lives in the heap;
    // no -shm file is used). A second game on the same file fails to open it: locked, not bad.
    if ((rc = Exec(db, "PRAGMA locking_mode = EXCLUSIVE")) != SQLITE_OK) return failed(rc);
    // Until the checks pass, closing must not checkpoint: a file that fails them is set aside
    // exactly as it was found, its write-ahead log included.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    Rows rows;
    if ((rc = Exec(db, "SELECT count(*) FROM sqlite_schema")) != SQLITE_OK) return failed(rc);
    if ((rc = Exec(db, "PRAGMA integrity_check", &rows)) != SQLITE_OK) return failed(rc);
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
        std::string first = rows.empty() || rows[0].empty() ? "no result" : rows[0][0];
        std::replace(first.begin(), first.end(), '\n', ' ');  // the log line stays one line
        if (first.size() > 200) first = first.substr(0, 200) + "...";
        return Opening{nullptr, Outcome::FileFault, "integrity check failed: " + first};
    }
    Rows columns;
    if ((rc = Exec(db, "PRAGMA table_info(kv)", &columns)) != SQLITE_OK) return failed(rc);
    if (!columns.empty() && !IsUsableKvTable(columns)) {
        return Opening{nullptr, Outcome::FileFault,
                       "its kv table is not (key TEXT PRIMARY KEY, value INTEGER)"};
    }

    if (!columns.empty()) {
        Rows bad;
        if ((rc = Exec(db, kBadValueSql, &bad)) != SQLITE_OK) return failed(rc);
        if (!bad.empty() && bad[0].size() == 3) {
            std::string key = bad[0][0].substr(0, 80), value = bad[0][2];
            std::replace(key.begin(), key.end(), '\n', ' ');
            std::replace(value.begin(), value.end(), '\n', ' ');
            return Opening{nullptr, Outcome::FileFault,
                           fmt::format("the value of key '{}' is not a 32-bit integer ({} '{}')", key, bad[0][1],
                                       value)};
        }
    }

    rows.clear();
    if ((rc = Exec(db, "PRAGMA page_count", &rows)) != SQLITE_OK) return failed(rc);
    if (!rows.empty() && rows[0][0] == "0") {
        const std::string pageSize = "PRAGMA page_size = " + std::to_string(kPageSize);
        if ((rc = Exec(db, pageSize.c_str())) != SQLITE_OK) return failed(rc);
    }
    if (!rInMemory) {
        rows.clear();
        if ((rc = Exec(db, "PRAGMA journal_mode = WAL", &rows)) != SQLITE_OK) return failed(rc);
        const std::string mode = rows.empty() ? "" : Lower(rows[0][0]);
        if (mode != "wal")
            log::Warn("Save file {} keeps journal mode '{}': WAL is not available there", name, mode);
    }
    if ((rc = Exec(db, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return failed(rc);
    const std::string sizeLimit = "PRAGMA journal_size_limit = " + std::to_string(kCheckpointPages * 2 * kPageSize);
    if ((rc = Exec(db, sizeLimit.c_str())) != SQLITE_OK) return failed(rc);
    // In place of SQLite's own checkpoint inside a write: count the log's pages for Maintain.
    sqlite3_wal_hook(
        db,
        [](void* rStore, sqlite3* rDb, const char* rName, int rPages) {
            auto* self = static_cast<SqliteStore*>(rStore);
            self->mLogPages = rPages;
            if (rPages >= kWriteCheckpointPages) self->Maintain();
            return SQLITE_OK;
        },
        store.get());
    if ((rc = Exec(db, kCreateTable)) != SQLITE_OK) return failed(rc);

    const std::pair<const char*, sqlite3_stmt**> statements[] = {{kGetSql, &store->mGet},
                                                                 {kSetSql, &store->mSet},
                                                                 {kAllSql, &store->mAll},
                                                                 {kDeleteSql, &store->mDelete}};
    for (const auto& [sql, statement] : statements) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        // Past the shape check a plain SQL error still means the table does not fit (a view, say).
        if (rc == SQLITE_ERROR) return Opening{nullptr, Outcome::FileFault, sqlite3_errmsg(db)};
        if (rc != SQLITE_OK) return failed(rc);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Opening{std::move(store), Outcome::Ok, {}};
}

std::unique_ptr<SqliteStore> SqliteStore::OpenOrRecover(const fs::path& rPath) {
    using Outcome = Opening::Outcome;
    if (rPath.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(rPath.parent_path(), ec);
        if (ec) {
            throw StoreError(fmt::format("Cannot create the folder of the save file {}: {}", rPath.string(),
                                         ec.message()));
        }
    }
    // SQLite reports a save it may not write as a disk I/O error, or only at the first write:
    // say what it is. The folder counts too, as the write-ahead log is made beside the file.
    const fs::path folder = rPath.has_parent_path() ? rPath.parent_path() : fs::path(".");
    if (PathExists(rPath) && ::access(rPath.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        throw StoreError(fmt::format("Cannot open the save file {}: it is read-only", rPath.string()));
    if (::access(folder.c_str(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        throw StoreError(fmt::format("Cannot open the save file {}: its folder {} is read-only", rPath.string(),
                                     folder.string()));
    }
    std::string reason;
    if (IsStrandedLog(rPath)) {
        reason = "an empty file beside a non-empty write-ahead log";
    } else {
        Opening opening = Open(rPath, false);
        if (opening.outcome == Outcome::Ok) return std::move(opening.store);
        if (opening.outcome == Outcome::Failed) {
            throw StoreError(fmt::format("Cannot open the save file {}: {}", rPath.string(), opening.reason));
        }
        reason = opening.reason;
    }
    const fs::path moved = MoveAside(rPath);
    log::Error("Save file {} is not a usable store ({}); moved it to {} and started a fresh store",
               rPath.string(), reason, moved.string());
    Opening fresh = Open(rPath, false);
    if (fresh.outcome != Outcome::Ok) {
        throw StoreError(
            fmt::format("Cannot create a fresh save file at {}: {}", rPath.string(), fresh.reason));
    }
    return std::move(fresh.store);
}

std::unique_ptr<SqliteStore> SqliteStore::InMemory() {
    Opening opening = Open(":memory:", true);
    if (opening.outcome != Opening::Outcome::Ok) {
        throw StoreError("Cannot create an in-memory store: " + opening.reason);
    }
    return std::move(opening.store);
}

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* statement : {mGet, mSet, mAll, mDelete}) sqlite3_finalize(statement);
    sqlite3_close(mDb);
}

void SqliteStore::Fail(std::string_view rWhat, std::string_view rKey) const {
    throw StoreError(fmt::format("Save file {}: cannot {} key '{}': {}", mPath.string(), rWhat, rKey,
                                 sqlite3_errmsg(mDb)));
}

void SqliteStore::Remember(std::string_view rKey, std::optional<int> rValue) {
    auto it = mKnown.find(rKey);
    if (it == mKnown.end())
        mKnown.emplace(std::string(rKey), rValue);
    else
        it->second = rValue;
}

int SqliteStore::GetInt(std::string_view rKey, int rDefault) {
    if (auto it = mKnown.find(rKey); it != mKnown.end()) return it->second.value_or(rDefault);
    ResetOnExit reset{mGet};
    if (BindKey(mGet, rKey) != SQLITE_OK) Fail("read", rKey);
    const int rc = sqlite3_step(mGet);
    if (rc == SQLITE_ROW) {
        const int value = sqlite3_column_int(mGet, 0);
        Remember(rKey, value);
        return value;
    }
    if (rc != SQLITE_DONE) Fail("read", rKey);
    Remember(rKey, std::nullopt);
    return rDefault;
}

void SqliteStore::SetInt(std::string_view rKey, int rValue) {
    ResetOnExit reset{mSet};
    if (BindKey(mSet, rKey) != SQLITE_OK || sqlite3_bind_int(mSet, 2, rValue) != SQLITE_OK)
        Fail("write", rKey);
    if (sqlite3_step(mSet) != SQLITE_DONE) Fail("write", rKey);
    Remember(rKey, rValue);
    ++mChanges;
}

bool SqliteStore::HasKey(std::string_view rKey) {
    if (auto it = mKnown.find(rKey); it != mKnown.end()) return it->second.has_value();
    ResetOnExit reset{mGet};
    if (BindKey(mGet, rKey) != SQLITE_OK) Fail("read", rKey);
    const int rc = sqlite3_step(mGet);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read", rKey);
    if (rc == SQLITE_ROW)
        Remember(rKey, sqlite3_column_int(mGet, 0));
    else
        Remember(rKey, std::nullopt);
    return rc == SQLITE_ROW;
}

void SqliteStore::Maintain() {
    if (mLogPages < kCheckpointPages) return;
    // Passive: it never waits for a lock, and a checkpoint that cannot finish is tried again.
    int logged = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) == SQLITE_OK &&
        copied == logged)
        mLogPages = 0;
    ++mChanges;  // the file itself took pages of the log
}

std::vector<std::pair<std::string, int>> SqliteStore::All() {
    ResetOnExit reset{mAll};
    std::vector<std::pair<std::string, int>> values;
    int rc;
    while ((rc = sqlite3_step(mAll)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mAll, 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(mAll, 0)));
        values.emplace_back(std::move(key), sqlite3_column_int(mAll, 1));
    }
    if (rc != SQLITE_DONE) Fail("list", "*");
    return values;
}

void SqliteStore::DeleteKey(std::string_view rKey) {
    ResetOnExit reset{mDelete};
    if (BindKey(mDelete, rKey) != SQLITE_OK) Fail("delete", rKey);
    if (sqlite3_step(mDelete) != SQLITE_DONE) Fail("delete", rKey);
    Remember(rKey, std::nullopt);
    ++mChanges;
}

void SqliteStore::Transaction(const std::function<void()>& rChanges) {
    if (mInTransaction) throw std::logic_error("SqliteStore: a transaction inside a transaction");
    // IMMEDIATE takes the write lock at once: the changes cannot meet a busy database half-way.
    if (Exec(mDb, "BEGIN IMMEDIATE") != SQLITE_OK) Fail("begin a transaction for", "*");
    mInTransaction = true;
    try {
        rChanges();
        if (Exec(mDb, "COMMIT") != SQLITE_OK) Fail("commit a transaction for", "*");
    } catch (...) {
        mInTransaction = false;
        // What the changes wrote is undone in the file: read it afresh.
        mKnown.clear();
        // A failed COMMIT may already have ended the transaction; ROLLBACK then does nothing.
        if (!sqlite3_get_autocommit(mDb)) Exec(mDb, "ROLLBACK");
        throw;
    }
    mInTransaction = false;
    ++mChanges;
}

}  // namespace engine
