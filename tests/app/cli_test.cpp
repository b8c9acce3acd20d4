// The innkeep executable end to end: exit codes, the save file, the log and the snapshot.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace fs = std::filesystem;

namespace {

using Result = CliResult;
using CliTest = CliFixture;

// The key comes at 1.0 s of a 2 s run, so the money is handed out and saved well before the end.
// The checks then read what the run left behind: the database, the log and the snapshot.
TEST_F(CliTest, HeadlessRunWritesSaveLogAndSnapshot) {
    // The development key M hands the innkeeper money, which the game saves at once.
    { std::ofstream(dir / "m.script") << "1.0 key M\n"; }
    const Result r = Run("--headless --dev --seconds 2 --seed 5 --save " + Save() + " --script " +
                         (dir / "m.script").string() + " --state " + (dir / "s.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    sqlite3* db = nullptr;
    // Read-only and without the create flag, a missing save fails here instead of becoming a new,
    // empty database.
    ASSERT_EQ(sqlite3_open_v2(Save().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'PlayerTotalEarnMoney'", -1, &st, nullptr),
              SQLITE_OK);
    // A key that is absent gives SQLITE_DONE, not SQLITE_ROW, so this tells "never written" apart
    // from "written as 0", which the next check catches.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << "the game wrote no PlayerTotalEarnMoney";
    EXPECT_GT(sqlite3_column_int(st, 0), 0);
    // The statement goes before the connection: sqlite3_close refuses with SQLITE_BUSY while a
    // prepared statement is still alive.
    sqlite3_finalize(st);
    sqlite3_close(db);
    const std::string log = Read(dir / "innkeep.log");  // beside the save file by default
    EXPECT_NE(log.find("Publisher services set up"), std::string::npos) << log;
    EXPECT_NE(log.find("random seed 5"), std::string::npos);
    EXPECT_NE(r.output.find("Loading scene 1"), std::string::npos);  // headless: the log on stdout too
    const auto snap = nlohmann::json::parse(Read(dir / "s.json"));
    EXPECT_NEAR(snap["time"].get<double>(), 2.0, 0.01);
    for (const char* key : {"store", "player", "queues", "guests", "clerks", "openViews"})
        EXPECT_TRUE(snap.contains(key)) << key;
}

// The words written here have no SQLite header, so they cannot be opened as a database. The same
// words are compared again below, newline included, so the two strings must change together.
TEST_F(CliTest, GarbageSaveIsMovedAsideAndPlayGoesOn) {
    { std::ofstream(Save()) << "this is not a database, just words in a file\n"; }
    const Result r = Run("--headless --seconds 1 --save " + Save());
    ASSERT_EQ(r.code, 0) << r.output;
    fs::path aside;
    // rfind with position 0 is a "starts with" test: what follows the prefix differs from run to
    // run, so the name can't be compared whole. With no match `aside` stays empty, which the next
    // assertion reports.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) aside = e.path();
    ASSERT_FALSE(aside.empty()) << "the garbage file was not kept";
    EXPECT_EQ(Read(aside), "this is not a database, just words in a file\n");
    const std::string log = Read(dir / "innkeep.log");
    EXPECT_NE(log.find(Save()), std::string::npos);
    EXPECT_NE(log.find(aside.string()), std::string::npos);
}

TEST_F(CliTest, BadContentFileStopsWithExit3NamingFileAndPointer) {
    // The whole tree is copied because the run below takes its assets from one directory; the
    // shipped files stay as they are.
    fs::copy(INNKEEP_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game reads it. The only node's only component has the refused
        // field, hence the pointer /nodes/0/components/0/speed.
        std::ofstream(dir / "assets" / "scenes" / "Launch.json")
            << R"({"nodes": [{"name": "Launch", "components": [{"type": "Launch", "speed": 3}]}]})";
    }
    const Result r = Run("--headless --seconds 1 --save " + Save() + " --assets " + (dir / "assets").string());
    EXPECT_EQ(r.code, 3) << r.output;
    EXPECT_NE(r.output.find("Launch.json: /nodes/0/components/0/speed"), std::string::npos) << r.output;
}

struct BadLine {
    const char* args;
    const char* says;
};

TEST_F(CliTest, BadCommandLinesExitWith2AndSayWhy) {
    // The save option is appended to each line below, so "--headless" alone really runs with a
    // save path and still has to complain about the missing --seconds.
    const BadLine cases[] = {
        {"--headless", "--headless needs --seconds"},
        {"--seconds -1 --headless", "--seconds"},
        {"--frobnicate", "frobnicate"},
        {"--headless --seconds 1 --bot --script /dev/null", "--bot and --script"},
        {"--headless --seconds 1 --script /no/such/file", "--script"},
    };
    // The checks in the loop are EXPECTs with the arguments printed, so one failing line neither
    // stops the others nor leaves its case unnamed.
    for (const BadLine& c : cases) {
        const Result r = Run(std::string(c.args) + " --save " + Save());
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(CliTest, BadInputScriptNamesItsLine) {
    { std::ofstream(dir / "in.txt") << "# walk\n0.5 down 540 500\n0.7 jump 1 2\n"; }
    // The bad verb "jump" stands on the third line of the script; the comment on the first line
    // counts too, so the message must say in.txt:3.
    const Result r = Run("--headless --seconds 1 --save " + Save() + " --script " + (dir / "in.txt").string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("in.txt:3"), std::string::npos) << r.output;
}

}  // namespace

namespace {

// A fresh save played by nothing but the guide's hints: the guide-following test writes the
// run as an input script (docs/screenshots/follow-the-guide.script is one), and the game,
// replaying it, buys the first desk and the tutorial is over.
TEST_F(CliTest, TheGuidesScriptBuysAndWorksTheFirstDeskOnAFreshSave) {
    // The link leads to the running test binary, which is started again below with another filter.
    // The guide-following test must therefore be linked into this same binary.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The variable is set for the child process only and makes the guide-following test leave its
    // script in this test's directory.
    const std::string make = "INNKEEP_TEST_SHOTS=" + dir.string() + " " + self +
                             " --gtest_filter=ShowingTheWayTest.FollowingTheGuide* >" + (dir / "t.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << Read(dir / "t.txt");
    const Result r = Run("--headless --seconds 8 --seed 7 --save " + Save() + " --script " +
                         (dir / "follow-the-guide.script").string() + " --state " + (dir / "s.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto snap = nlohmann::json::parse(Read(dir / "s.json"));
    // value() with a default of 0 turns an absent key into a failed comparison instead of an
    // exception.
    EXPECT_EQ(snap["store"].value("CheckArea_0_0", 0), 1);
    EXPECT_EQ(snap["store"].value("TutorialHandDone", 0), 1);
    // (that the innkeeper then works the desk, the guide-following test itself checks)
}

}  // namespace
