/*
 * Checks stores of integers under string keys. One set of tests runs against each kind of store
 * through the Store interface; the others look at what the SQLite store does with its file:
 * reopening, locking, setting an unusable file aside, surviving a kill and checkpointing its log.
 * They examine the file from outside, through plain SQLite or as raw bytes. An open store holds
 * its file locked, so a test closes it, by scope or reset(), before it queries the file directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"

namespace fs = std::filesystem;

namespace {

/// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    // The process id separates test programs running side by side, the counter the folders within
    // one program. A folder left by an earlier process with the same id is cleared first.
    TempFolder() {
        static std::atomic<int> counter{0};
        mPath = fs::path(testing::TempDir()) /
                ("innkeep_store_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(mPath);
        fs::create_directories(mPath);
    }
    // The overload with an error code does not throw for a failed removal, which a destructor must
    // not do. Tests declare the folder before the store, so the store is destroyed, and its file
    // closed, first.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(mPath, ec);
    }
    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
};

// A missing file reads as an empty string. The recovery test relies on this for a -wal that may
// not exist.
std::string ReadBytes(const fs::path& rPath) {
    std::ifstream in(rPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& rPath, const std::string& rBytes) {
    // The stream is a temporary: it is closed at the end of the statement, so the bytes are in the
    // file when the function returns. An existing file is replaced.
    std::ofstream(rPath, std::ios::binary) << rBytes;
}

std::string Garbage(size_t rSize, unsigned rSeed) {
    std::string bytes(rSize, '\0');
    for (auto& b : bytes) {
        // The same seed gives the same bytes on every run, so a failure can be repeated. The
        // product may overflow: unsigned arithmetic wraps by definition.
        rSeed = rSeed * 1103515245u + 12345u;
        b = static_cast<char>(rSeed >> 16);
    }
    return bytes;
}

/// Runs SQL on a file directly through SQLite (not through the store).
void RunSql(const fs::path& rPath, const char* rSql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves just this function, and can be used because it returns void; the calling
    // test carries on after a failure.
    ASSERT_EQ(sqlite3_open(rPath.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, rSql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

/// The first column of the first row of rSql, run directly on the file. Closing does not
/// checkpoint, so a write-ahead log is left as it was found.
std::string QueryText(const fs::path& rPath, const char* rSql) {
    // A failed step comes back as text in angle brackets, so a mismatch in the calling test names
    // the step that failed.
    sqlite3* db = nullptr;
    std::string result = "<open failed>";
    // Opened without the create flag: a missing file is an error here and not a new, empty
    // database.
    if (sqlite3_open_v2(rPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_stmt* statement = nullptr;
        result = "<prepare failed>";
        if (sqlite3_prepare_v2(db, rSql, -1, &statement, nullptr) == SQLITE_OK) {
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied into the string first.
            result = sqlite3_step(statement) == SQLITE_ROW
                         ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                         : "<no row>";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

/// Files of rFolder whose name starts with rPrefix.
std::vector<fs::path> FilesStartingWith(const fs::path& rFolder, const std::string& rPrefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(rFolder))
        if (entry.path().filename().string().rfind(rPrefix, 0) == 0) found.push_back(entry.path());
    // A directory is listed in no particular order. Sorted, a database comes directly before its
    // own "-wal", which the empty-file test relies on.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// --- The Store contract, for every kind of store ------------------------------------------------

struct StoreKind {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* name;
    // Makes an empty store of this kind. The kinds without a file ignore the folder.
    std::function<std::unique_ptr<engine::Store>(const fs::path& rFolder)> make;
};

// GoogleTest finds this by the argument's type and prints the name in messages instead of the
// bytes of the struct.
void PrintTo(const StoreKind& rKind, std::ostream* rOut) {
    *rOut << rKind.name;
}

class StoreContract : public testing::TestWithParam<StoreKind> {};

TEST_P(StoreContract, GetSetHasKeyAndSortedAll) {
    TempFolder folder;
    auto store = GetParam().make(folder.Path());
    EXPECT_EQ(store->GetInt("PlayerMoney"), 0);
    EXPECT_EQ(store->GetInt("PlayerMoney", 100), 100);
    EXPECT_FALSE(store->HasKey("PlayerMoney"));
    EXPECT_TRUE(store->All().empty());

    store->SetInt("PlayerMoney", 35);
    store->SetInt("PlayerMoney", -7);  // overwrites; negatives stay as they are
    store->SetInt("b", INT_MAX);
    store->SetInt("a", INT_MIN);
    store->SetInt("", 3);  // an empty key is a key like any other
    EXPECT_EQ(store->GetInt("PlayerMoney", 100), -7);
    EXPECT_TRUE(store->HasKey("PlayerMoney"));
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_FALSE(store->HasKey("Player"));  // no prefix match
    // Sorted by bytes: the empty key first, then 'P' before 'a', because capitals come before
    // small letters. An order that ignores case would put "a" before "PlayerMoney".
    const std::vector<std::pair<std::string, int>> expected{
        {"", 3}, {"PlayerMoney", -7}, {"a", INT_MIN}, {"b", INT_MAX}};
    EXPECT_EQ(store->All(), expected);
}

TEST_P(StoreContract, EveryReadSeesTheLastWriteDeleteOrUndoneTransaction) {
    TempFolder folder;
    auto store = GetParam().make(folder.Path());
    // Each key is read first (absent, or its old value), then changed, then read again.
    EXPECT_EQ(store->GetInt("PlayerTotalEarnMoney", -1), -1);
    EXPECT_FALSE(store->HasKey("SecondZone"));
    store->SetInt("PlayerTotalEarnMoney", 5);
    store->SetInt("SecondZone", 1);
    EXPECT_EQ(store->GetInt("PlayerTotalEarnMoney", -1), 5);
    EXPECT_TRUE(store->HasKey("SecondZone"));
    store->SetInt("PlayerTotalEarnMoney", 10);
    EXPECT_EQ(store->GetInt("PlayerTotalEarnMoney"), 10);
    store->DeleteKey("SecondZone");
    EXPECT_FALSE(store->HasKey("SecondZone"));
    EXPECT_EQ(store->GetInt("SecondZone", 7), 7);

    // A transaction that throws leaves every value as it was before it, also those it read and
    // wrote inside; one that returns keeps all its changes.
    EXPECT_THROW(store->Transaction([&] {
        store->SetInt("PlayerTotalEarnMoney", 99);
        store->SetInt("ThirdZone", 1);
        // Inside the transaction a read already sees the write that is about to be undone. If that
        // 99 were remembered past the exception, the read of 10 below would fail.
        EXPECT_EQ(store->GetInt("PlayerTotalEarnMoney"), 99);
        // The exception has to reach the caller with its type unchanged; EXPECT_THROW names
        // std::runtime_error.
        throw std::runtime_error("power cut");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->GetInt("PlayerTotalEarnMoney"), 10);
    EXPECT_FALSE(store->HasKey("ThirdZone"));
    // A new key and a removed one in the same transaction: both must hold after the return, and
    // All() must agree with the single reads.
    store->Transaction([&] {
        store->SetInt("ThirdZone", 1);
        store->DeleteKey("PlayerTotalEarnMoney");
    });
    EXPECT_TRUE(store->HasKey("ThirdZone"));
    EXPECT_EQ(store->GetInt("PlayerTotalEarnMoney", -1), -1);
    const std::vector<std::pair<std::string, int>> expected{{"ThirdZone", 1}};
    EXPECT_EQ(store->All(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreContract,
    testing::Values(
        StoreKind{"Memory", [](const fs::path&) { return std::make_unique<engine::MemoryStore>(); }},
        StoreKind{"SqliteInMemory", [](const fs::path&) { return engine::SqliteStore::InMemory(); }},
        StoreKind{
            "SqliteFile",
            [](const fs::path& rFolder) { return engine::SqliteStore::OpenOrRecover(rFolder / "save.db"); }}),
    [](const testing::TestParamInfo<StoreKind>& rInfo) { return std::string(rInfo.param.name); });

// --- SqliteStore on disk ---------------------------------------------------------------------

TEST(SqliteStore, ValuesSurviveCloseAndReopenInTheKvTable) {
    TempFolder folder;
    const fs::path path = folder.Path() / "nested" / "dir" / "save.db";  // folders are created
    {
        // The inner scope closes the store before the file is queried from outside.
        auto store = engine::SqliteStore::OpenOrRecover(path);
        store->SetInt("GameLevel", 4);
        store->SetInt("CheckArea_2_0_Money", 35);
        store->SetInt("GameLevel", 5);
    }
    // The journal mode is recorded in the database file, so a plain connection sees what the store
    // chose.
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryText(path, "SELECT value FROM kv WHERE key = 'GameLevel'"), "5");
    auto store = engine::SqliteStore::OpenOrRecover(path);
    EXPECT_EQ(store->GetInt("GameLevel"), 5);
    EXPECT_EQ(store->GetInt("CheckArea_2_0_Money"), 35);
    // Three writes but two keys: the second GameLevel replaced the first.
    EXPECT_EQ(store->All().size(), 2u);
    EXPECT_TRUE(FilesStartingWith(folder.Path() / "nested" / "dir", "save.db.corrupt").empty());
}

TEST(SqliteStore, WritesReachTheFileAtOnceAndAFreshStoreReadsTheFile) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.db";
    {
        auto store = engine::SqliteStore::OpenOrRecover(path);
        EXPECT_EQ(store->GetInt("PlayerMoney", -1), -1);  // absent, and remembered so
        store->SetInt("PlayerMoney", 20);
        EXPECT_EQ(store->GetInt("PlayerMoney"), 20);
        store->SetInt("PlayerMoney", 25);
    }
    // The file itself is changed behind the closed store: a new store reads it, not the old one.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 40 WHERE key = 'PlayerMoney'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    auto store = engine::SqliteStore::OpenOrRecover(path);
    // 40 was written by plain SQLite; 25 would mean that a value outlived the store that had
    // remembered it.
    EXPECT_EQ(store->GetInt("PlayerMoney"), 40);
    store->SetInt("PlayerMoney", 45);
    store.reset();
    EXPECT_EQ(QueryText(path, "SELECT value FROM kv WHERE key = 'PlayerMoney'"), "45");
}

TEST(SqliteStore, ASecondOpenOfALockedFileThrowsAndMovesNothing) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.db";
    auto store = engine::SqliteStore::OpenOrRecover(path);
    store->SetInt("PlayerMoney", 10);
    // A locked file is in use, not damaged. Treating it like an unusable one would move it away
    // from under the first store.
    try {
        engine::SqliteStore::OpenOrRecover(path);
        ADD_FAILURE() << "a second store opened the same file";
    } catch (const engine::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "save.db.corrupt").empty());
    store->SetInt("PlayerMoney", 20);  // the first store is unaffected
    EXPECT_EQ(store->GetInt("PlayerMoney"), 20);
}

TEST(SqliteStore, UsesAnExistingKvTableMadeByHand) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.db";
    RunSql(path,
           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
           "INSERT INTO kv VALUES('SoundIsOn', 0);");
    auto store = engine::SqliteStore::OpenOrRecover(path);
    // The default is the opposite of the stored value here and again below, so a key that was not
    // found would show.
    EXPECT_EQ(store->GetInt("SoundIsOn", 1), 0);
    store->SetInt("SoundIsOn", 1);
    EXPECT_EQ(store->GetInt("SoundIsOn", 0), 1);
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "save.db.corrupt").empty());
}

struct UnusableFile {
    const char* name;
    // Puts the unusable file at the given path and closes it, so that the store can open it
    // afterwards.
    std::function<void(const fs::path& rPath)> write;
    const char* reason;  // part of the logged reason
};

void PrintTo(const UnusableFile& rFile, std::ostream* rOut) {
    *rOut << rFile.name;
}

class SqliteStoreRecovery : public testing::TestWithParam<UnusableFile> {};

TEST_P(SqliteStoreRecovery, MovesTheFileAsideLogsBothPathsAndStartsFresh) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.db";
    GetParam().write(path);
    // Taken before the store touches anything; what is set aside is compared with these bytes.
    // walBytes stays empty for the cases without a log.
    const std::string bytes = ReadBytes(path), walBytes = ReadBytes(path.string() + "-wal");
    ASSERT_FALSE(bytes.empty());

    // The tail of the log is shared by the whole program, so lines of earlier tests are cleared
    // before counting.
    engine::log::ClearTail();
    auto store = engine::SqliteStore::OpenOrRecover(path);

    auto moved = FilesStartingWith(folder.Path(), "save.db.corrupt-");
    // Log files are set aside along with the database; leaving them out makes the count below one
    // of databases.
    std::erase_if(moved, [](const fs::path& rPath) {
        return rPath.string().ends_with("-wal") || rPath.string().ends_with("-shm");
    });
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), bytes);  // moved as found, not rewritten
    if (!walBytes.empty()) {
        EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), walBytes);
    }
    const std::string name = moved[0].filename().string();
    // The name carries a date and time and nothing more. The whole name has to match, so an
    // addition to tell two copies apart would fail here.
    EXPECT_THAT(name, testing::MatchesRegex(R"(save\.db\.corrupt-[0-9]{8}T[0-9]{6}Z)"));

    int errorLines = 0;
    for (const auto& line : engine::log::Tail()) {
        // The space after the path matters: the new path begins with the old one and goes on with
        // ".corrupt-", so without the space a line naming just the copy would count too.
        if (line.find(path.string() + " ") == std::string::npos) continue;
        ++errorLines;
        EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    }
    EXPECT_EQ(errorLines, 1);

    EXPECT_TRUE(store->All().empty());
    store->SetInt("GameLevel", 2);
    EXPECT_EQ(store->GetInt("GameLevel"), 2);
    store.reset();  // the store holds the file locked
    EXPECT_EQ(QueryText(path, "SELECT value FROM kv WHERE key = 'GameLevel'"), "2");
}

// Each entry is another way for a file to be unusable, from bytes that are no database to a sound
// database whose kv has the wrong shape. The last string of an entry must appear in the logged
// line.
INSTANTIATE_TEST_SUITE_P(
    SqliteStore, SqliteStoreRecovery,
    testing::Values(
        UnusableFile{"Garbage", [](const fs::path& rPath) { WriteBytes(rPath, Garbage(5000, 7)); },
                     "not a database"},
        UnusableFile{"KvKeyIsInteger",
                     [](const fs::path& rPath) {
                         RunSql(rPath,
                                "CREATE TABLE kv(key INTEGER PRIMARY KEY, value INTEGER); "
                                "INSERT INTO kv VALUES(1, 2);");
                     },
                     "kv table"},
        UnusableFile{
            "KvWithoutValue",
            [](const fs::path& rPath) { RunSql(rPath, "CREATE TABLE kv(key TEXT PRIMARY KEY, v INT);"); },
            "kv table"},
        UnusableFile{
            "KvIsAView",
            [](const fs::path& rPath) { RunSql(rPath, "CREATE VIEW kv AS SELECT 'a' AS key, 1 AS value;"); },
            "kv"},
        UnusableFile{"KvOfTheWrongShapeStillInItsLog",
                     [](const fs::path& rPath) {
                         // Left with its rows in the -wal: setting it aside must not checkpoint them
                         // into the file.
                         sqlite3* db = nullptr;
                         ASSERT_EQ(sqlite3_open(rPath.c_str(), &db), SQLITE_OK);
                         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                         EXPECT_EQ(
                             sqlite3_exec(db,
                                          "PRAGMA journal_mode=WAL; CREATE TABLE kv(name TEXT, score INT);"
                                          "INSERT INTO kv VALUES('a', 1);",
                                          nullptr, nullptr, nullptr),
                             SQLITE_OK);
                         sqlite3_close(db);
                         // Makes sure that the case is what it claims: with an empty log there
                         // would be nothing for a checkpoint to move.
                         ASSERT_GT(fs::file_size(rPath.string() + "-wal"), 0u);
                     },
                     "kv table"},
        UnusableFile{"DamagedPage",
                     [](const fs::path& rPath) {
                         // The page size takes effect because it is set before the first table is
                         // made. WITHOUT ROWID keeps the rows in the tree of the key itself, with
                         // no separate index.
                         RunSql(rPath,
                                "PRAGMA page_size=1024; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, "
                                "value INTEGER NOT NULL) WITHOUT ROWID;");
                         // The recursion counts from 0 to 299 and gives 300 rows, key0 to key299,
                         // enough to spread the table over several pages.
                         RunSql(rPath,
                                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 299) INSERT INTO kv SELECT 'key' || i, i FROM n;");
                         // Scribble over the middle of page 3 (a b-tree page of the table).
                         std::string bytes = ReadBytes(rPath);
                         // More than four pages of 1024 bytes, so page 3 lies wholly inside the
                         // file.
                         ASSERT_GT(bytes.size(), 4096u);
                         // Pages count from 1, so page 3 begins at 2 * 1024 = 2048. Its first 8
                         // bytes and page 1, with the file header and the schema, stay intact: the
                         // file still opens as a database and the damage is left for the integrity
                         // check to find.
                         for (size_t i = 2048 + 8; i < 2048 + 600; ++i) bytes[i] = static_cast<char>(0x5a);
                         WriteBytes(rPath, bytes);
                     },
                     "integrity check failed"}),
    [](const testing::TestParamInfo<UnusableFile>& rInfo) { return std::string(rInfo.param.name); });

TEST(SqliteStore, MovesTheLogFilesWithTheFileAndNeverReusesAName) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.db";
    // Different seeds give different contents, so the copies can be told apart later.
    const std::string firstBytes = Garbage(3000, 1), walBytes = Garbage(900, 2),
                      secondBytes = Garbage(3000, 3);
    WriteBytes(path, firstBytes);
    WriteBytes(folder.Path() / "save.db-wal", walBytes);
    WriteBytes(folder.Path() / "save.db-shm", Garbage(100, 4));
    // The store is a temporary and closes at the end of the statement, so the file can be
    // overwritten next.
    engine::SqliteStore::OpenOrRecover(path)->SetInt("a", 1);

    // Damaged again within the same second: the second copy gets a name of its own.
    WriteBytes(path, secondBytes);
    engine::SqliteStore::OpenOrRecover(path);

    const auto moved = FilesStartingWith(folder.Path(), "save.db.corrupt-");
    std::vector<fs::path> databases;
    for (const auto& p : moved)
        if (p.string().ends_with("-wal")) {
            EXPECT_EQ(ReadBytes(p), walBytes);
            // Cutting the four characters of "-wal" gives the name of the database copy; the -shm
            // must have gone under that same name for the three to stay together.
            EXPECT_TRUE(fs::exists(p.string().substr(0, p.string().size() - 4) + "-shm"));
        } else if (!p.string().ends_with("-shm")) {
            databases.push_back(p);
        }
    ASSERT_EQ(databases.size(), 2u);
    // If both names carry the same second, their order need not tell which copy came first, so the
    // contents are compared as a set.
    std::set<std::string> contents{ReadBytes(databases[0]), ReadBytes(databases[1])};
    EXPECT_EQ(contents, (std::set<std::string>{firstBytes, secondBytes}));
    EXPECT_TRUE(fs::exists(databases[0].string() + "-wal") || fs::exists(databases[1].string() + "-wal"));
}

TEST(SqliteStore, AnEmptyFileIsAFreshStoreUnlessALogLiesBesideIt) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.db";
    WriteBytes(path, "");
    // SQLite takes a file of no bytes for a new database, so there is nothing to set aside.
    engine::SqliteStore::OpenOrRecover(path)->SetInt("a", 1);
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "save.db.corrupt").empty());

    // SQLite itself would delete a log found beside an empty file; the pair is kept instead.
    const std::string walBytes = Garbage(2000, 5);
    WriteBytes(path, "");
    WriteBytes(folder.Path() / "save.db-wal", walBytes);
    auto store = engine::SqliteStore::OpenOrRecover(path);
    EXPECT_TRUE(store->All().empty());
    const auto moved = FilesStartingWith(folder.Path(), "save.db.corrupt-");
    ASSERT_EQ(moved.size(), 2u);  // the empty file and its log
    // The shorter name sorts first: moved[0] is the empty database and moved[1] its log.
    EXPECT_EQ(ReadBytes(moved[0]), "");
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-wal");
    EXPECT_EQ(ReadBytes(moved[1]), walBytes);
}

TEST(SqliteStore, ThrowsNamingThePathWhenNoStoreCanBeMade) {
    TempFolder folder;
    const fs::path blocker = folder.Path() / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    const fs::path path = blocker / "save.db";
    // The path needs a folder where a plain file stands, so neither opening nor starting fresh can
    // work. The failure must arrive as a StoreError, and the file in the way must keep its
    // contents.
    try {
        engine::SqliteStore::OpenOrRecover(path);
        ADD_FAILURE() << "no StoreError";
    } catch (const engine::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
}

// A child process writes keys k0, k1, ... and reports each write on a pipe once SetInt has
// returned; it is killed mid-stream. Every reported write must be in the file afterwards.
TEST(SqliteStore, EveryReturnedWriteSurvivesAKill) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.db";
    int next = 0;  // the first key of the next round
    for (int round = 0; round < 4; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // At this point the parent has no store open, that of the round before having gone with
        // its scope. An SQLite connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            try {
                auto store = engine::SqliteStore::OpenOrRecover(path);
                // Far more keys than the parent waits for, so the child is still writing when it
                // is killed.
                for (int i = next; i < next + 1000000; ++i) {
                    store->SetInt("k" + std::to_string(i), i);
                    // Reported after SetInt has returned, so a reported key is a finished write.
                    // The few bytes of an int go into a pipe in one piece, so the kill cannot
                    // leave half a number there.
                    if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
                }
            } catch (...) {
                // _exit skips destructors: otherwise the child would remove the folder that the
                // parent is still using, and go on as a second test program.
                _exit(2);
            }
            _exit(0);
        }
        // The parent must give up its own writing end, or the reading loop after the kill would
        // wait forever for the pipe to end.
        close(pipeFds[1]);
        std::vector<int> reported;
        // The rounds are cut off after at least 200, 300, 400 and 500 reports, so the kill comes
        // at different lengths of the log.
        const size_t killAfter = 200 + 100 * round;
        int index;
        while (reported.size() < killAfter && read(pipeFds[0], &index, sizeof index) == sizeof index)
            reported.push_back(index);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // An error in the child ends it with code 2 or 3 and the end of its loop with 0; none of
        // these is a death by the signal.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own: " << status;
        // Writes reported after the last read but before the kill count too.
        while (read(pipeFds[0], &index, sizeof index) == sizeof index) reported.push_back(index);
        close(pipeFds[0]);
        ASSERT_GE(reported.size(), killAfter);

        // A plain connection looks at what the kill left before the store opens it. QueryText does
        // not checkpoint on closing, so the store still has the log to recover from.
        ASSERT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
        auto store = engine::SqliteStore::OpenOrRecover(path);
        for (size_t n = 0; n < reported.size(); ++n) {
            // The reports must be gapless from the first key of the round; a missing number would
            // mean a lost report.
            ASSERT_EQ(reported[n], next + static_cast<int>(n));
            const std::string key = "k" + std::to_string(reported[n]);
            ASSERT_TRUE(store->HasKey(key)) << key << " of round " << round;
            ASSERT_EQ(store->GetInt(key), reported[n]);
        }
        for (int i = 0; i < next; ++i) ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i);
        // Counts reported keys alone. A key written but not yet reported when the kill came may be
        // in the file; the next round begins with that key and writes the same value again.
        next += static_cast<int>(reported.size());
    }
    // A log cut off by a kill is a normal state to recover from, not a reason to set the file
    // aside.
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "save.db.corrupt").empty());
}

// Writes never checkpoint the log on their own (short of a log nobody maintains): Maintain
// does it between frames, and the values stay in the file either way.
TEST(SqliteStore, MaintainCheckpointsTheLogThatWritesLeaveAlone) {
    TempFolder folder;
    const fs::path path = folder.Path() / "save.db";
    {
        auto store = engine::SqliteStore::OpenOrRecover(path);
        // Ten keys written over and over: the database stays small while the log grows by at least
        // a page per write, so 150 writes give 150 pages or more.
        for (int i = 0; i < 150; ++i) store->SetInt("k" + std::to_string(i % 10), i);
        store->Maintain();  // too little to be worth it
        EXPECT_GE(store->LogPages(), 150);
        for (int i = 150; i < 600; ++i) store->SetInt("k" + std::to_string(i % 10), i);
        EXPECT_GE(store->LogPages(), 600);  // no checkpoint inside any of those writes
        const auto logSize = fs::file_size(fs::path(path.string() + "-wal"));
        store->Maintain();
        EXPECT_EQ(store->LogPages(), 0);
        store->SetInt("after", 1);  // the log starts over from its beginning
        EXPECT_LE(store->LogPages(), 2);
        // The log file is written again from its start, so its size on disk does not grow past
        // what it had before Maintain.
        EXPECT_LE(fs::file_size(fs::path(path.string() + "-wal")), logSize);
        // The last write to k9 was i = 599, since 599 % 10 = 9.
        EXPECT_EQ(store->GetInt("k9"), 599);
    }
    auto reopened = engine::SqliteStore::OpenOrRecover(path);
    EXPECT_EQ(reopened->GetInt("k9"), 599);
    EXPECT_EQ(reopened->GetInt("after"), 1);
    // A log that nobody maintains is still copied into the file, inside a write.
    for (int i = 0; i < 2500; ++i) reopened->SetInt("k" + std::to_string(i % 10), i);
    // 2500 writes with no checkpoint would leave at least 2500 pages, so fewer than 2000 shows
    // that one took place among them.
    EXPECT_LT(reopened->LogPages(), 2000);
}
