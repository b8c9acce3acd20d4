#pragma once
/// SqliteStore: the save file. One SQLite database holding the table
/// kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL), WAL journal, synchronous=NORMAL.
/// Every SetInt is its own (autocommit) transaction: a value is in the file's write-ahead log
/// when SetInt returns, so it survives the process being killed. Reads are remembered (the value
/// or its absence, per key) and every write or delete through the store updates what is
/// remembered once the file has it; nothing else can change the file while the store holds its
/// lock, so a remembered value is always the saved one. A transaction that fails forgets all.
/// The file is locked exclusively while open: one store per file, one game per save.
/// The log is copied into the file (a checkpoint, with its syncs) by Maintain, between frames,
/// not inside a write; only a log that nobody maintains makes a write pay for it, and late.
/// Not thread-safe: the game uses it from its main thread only.
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public Store {
public:
    /// Opens the save file at rPath, creating it and its parent folders when absent. A file that
    /// is not a usable store (not a database, a kv table of the wrong shape, a failed integrity
    /// check, a value that is not a 32-bit integer) is moved aside to "<name>.corrupt-<UTC time>"
    /// with its -wal/-shm files, one error
    /// line naming both paths is logged, and a fresh store is opened at rPath; nothing is deleted.
    /// Throws StoreError (naming the path) when no store can be used at all: the folder or a fresh
    /// file cannot be created, the file cannot be moved aside, or opening it fails for a reason
    /// that does not lie in the file (no permission, locked, disk error).
    static std::unique_ptr<SqliteStore> OpenOrRecover(const std::filesystem::path& rPath);
    /// A store in memory only (":memory:"), gone when destroyed; for tests.
    static std::unique_ptr<SqliteStore> InMemory();

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// Warning: these throw StoreError when SQLite fails (disk error, file damaged while open);
    /// a failed read never passes for an absent key.
    int GetInt(std::string_view rKey, int rDefault = 0) override;
    void SetInt(std::string_view rKey, int rValue) override;
    bool HasKey(std::string_view rKey) override;
    std::vector<std::pair<std::string, int>> All() override;
    void DeleteKey(std::string_view rKey) override;
    /// BEGIN IMMEDIATE ... COMMIT around rChanges; ROLLBACK when it throws.
    void Transaction(const std::function<void()>& rChanges) override;
    /// Checkpoints once the write-ahead log holds a few hundred pages.
    void Maintain() override;
    /// Pages in the write-ahead log since its last checkpoint.
    int LogPages() const { return mLogPages; }
    /// Counts the changes the files took (writes, deletes, transactions, checkpoints): a copy
    /// of the save kept elsewhere (the browser's, in IndexedDB) is behind once it moved.
    unsigned long long Changes() const { return mChanges; }

    /// The file's path (":memory:" for InMemory()).
    const std::filesystem::path& Path() const { return mPath; }

private:
    struct Opening;
    /// Opens and checks the file (or ":memory:"); says whether the file itself is at fault.
    static Opening Open(const std::filesystem::path& rPath, bool rInMemory);
    SqliteStore(sqlite3* rDb, std::filesystem::path rPath) : mDb(rDb), mPath(std::move(rPath)) {}
    [[noreturn]] void Fail(std::string_view rWhat, std::string_view rKey) const;

    sqlite3* mDb = nullptr;
    std::filesystem::path mPath;
    sqlite3_stmt* mGet = nullptr;     // SELECT value FROM kv WHERE key = ?
    sqlite3_stmt* mSet = nullptr;     // UPSERT
    sqlite3_stmt* mAll = nullptr;     // every row, by key
    sqlite3_stmt* mDelete = nullptr;  // DELETE one key
    bool mInTransaction = false;
    int mLogPages = 0;
    unsigned long long mChanges = 0;
    /// Hashes a key held or looked up by view (the per-step checks look keys up by view).
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view rKey) const { return std::hash<std::string_view>{}(rKey); }
    };
    /// What each key read or written holds in the file (nullopt: absent).
    std::unordered_map<std::string, std::optional<int>, KeyHash, std::equal_to<>> mKnown;
    /// Remembers rValue for rKey.
    void Remember(std::string_view rKey, std::optional<int> rValue);
};

}  // namespace engine
