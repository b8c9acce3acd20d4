// Bad content, bad paths and bad values in a save, run through the innkeep executable: each
// ends in its documented exit code with one line naming what was wrong, never a signal.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace fs = std::filesystem;

namespace {

using Result = CliResult;

// Runs the innkeep executable against damaged input and compares its exit code and printed text
// with what is expected. Tests change a private copy of the assets, append bad flags to a short
// headless run, or edit the save through SQLite. Those that need an existing save run the game
// once first, because that run creates the file and the kv table they change. The codes expected
// here are 1 for an output that cannot be written, 2 for a bad argument, 3 for bad content and 4
// for a save that cannot be opened.
class HardeningCli : public CliFixture {
protected:
    /// A copy of the shipped assets to break.
    fs::path Assets() {
        const fs::path a = dir / "assets";
        // The copy is made on the first call and reused later in the same test, so a second call
        // returns the files as already broken, not a fresh set. Without the recursive option the
        // scenes and resources subfolders would be left out.
        if (!fs::exists(a)) fs::copy(INNKEEP_ASSETS_DIR, a, fs::copy_options::recursive);
        return a;
    }
    // The result has no trailing space, so whatever a caller appends must begin with one.
    // std::to_string writes six decimals: 0.2 becomes "0.200000", and a length under a microsecond
    // would become zero.
    std::string Headless(double rSeconds = 0.2) const {
        return "--headless --seconds " + std::to_string(rSeconds) + " --save " + Save();
    }
};

// --- content ---------------------------------------------------------------------------------

/// One broken content file: at rPointer of rFile (under assets/) the value becomes rValue (JSON
/// text put in as it stands, so that 1e400 stays 1e400), or the entry goes when rValue is null;
/// the whole file goes when rPointer is null.
struct ContentCase {
    const char* name;
    const char* file;
    const char* pointer;
    const char* value;
    const char* says;             // a piece of the one line printed: file and JSON pointer
    const char* also = nullptr;  // and another (the file that is missing)
};

// Builds the nesting as text, so no JSON value ten thousand levels deep has to be built or written
// out here. A depth of 2 gives [{"children": [{"children": []}]}]: a list, because it replaces the
// value of a "children" field.
std::string DeepChildren(int rDepth) {
    std::string s;
    for (int i = 0; i < rDepth; ++i) s += R"([{"children": )";
    s += "[]";
    for (int i = 0; i < rDepth; ++i) s += "}]";
    return s;
}

// Edits the file in place, so rFile must lie in the copy that Assets() made, not among the shipped
// files. The file has to parse before the change, and the rewritten text has its own layout, so
// line numbers in a later error do not match the shipped file.
void Break(const fs::path& rFile, const ContentCase& c) {
    if (!c.pointer) {
        fs::remove(rFile);
        return;
    }
    std::ifstream in(rFile);
    nlohmann::json j = nlohmann::json::parse(in);
    const nlohmann::json::json_pointer at(c.pointer);
    std::string text;
    if (!c.value) {
        nlohmann::json& parent = j.at(at.parent_pointer());
        if (parent.is_array()) {
            // Erasing from a list moves the later entries down by one, and the expected messages
            // count on that: with /nodes/1 gone in NoCanvas, the GameManager that other cases find
            // under /nodes/2 is reported under /nodes/1.
            parent.erase(std::stoul(at.back()));
        } else {
            // Erasing a key that an object does not have does nothing and raises no error. A
            // pointer that no longer matches the assets therefore shows up as a game that runs
            // normally instead of stopping with 3.
            parent.erase(at.back());
        }
        text = j.dump(1);
    } else {
        // A placeholder string goes in first because a JSON value could not hold 1e400, NaN or
        // other text that does not parse. Writing through the pointer also creates a missing key,
        // and a final "-" appends to a list: in Money.json the new component lands at index 4, the
        // index its expected message names.
        j[at] = "@@VALUE@@";
        text = j.dump(1);
        // The comparison goes through std::string because == on two char pointers would compare
        // addresses. "@deep" stands for a text too long to write in the table.
        const std::string raw = std::string(c.value) == "@deep" ? DeepChildren(10000) : c.value;
        // The 11 characters replaced are the nine of the placeholder and its two quotes, so the
        // raw text lands as a bare JSON value. Leaving the quotes would turn a number such as
        // 4294967336 into a string and test a different error.
        text.replace(text.find("\"@@VALUE@@\""), 11, raw);
    }
    // The temporary stream is flushed and closed at the end of this statement, so the game started
    // next reads the complete file.
    std::ofstream(rFile) << text;
}

class BrokenContent : public HardeningCli, public ::testing::WithParamInterface<ContentCase> {};

// Each row breaks one thing in a fresh copy, so the error found can be traced to that one change.
// The text is searched for as a part of the output, which leaves room for the path of the copy in
// front of the file name.
TEST_P(BrokenContent, StopsWithExit3NamingFileAndPointer) {
    const ContentCase& c = GetParam();
    const fs::path assets = Assets();
    Break(assets / c.file, c);
    // Three seconds: the first guest, built from its template, comes after two.
    const Result r = Run(Headless(3) + " --assets " + assets.string());
    EXPECT_EQ(r.code, 3) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // Needed where the message holds a full path in its middle: the table can spell out what comes
    // before and after it, but not the folder the assets were copied to.
    if (c.also) {
        EXPECT_NE(r.output.find(c.also), std::string::npos) << r.output;
    }
}

// Paths are relative to the assets folder. Desk.json already includes BuyPad as a template, which
// is why putting Desk inside BuyPad is enough to close the loop in CycleOfTemplates.
constexpr const char* kHotel = "scenes/Hotel.json";
constexpr const char* kDesk = "resources/Prefabs/Desk.json";
constexpr const char* kPad = "resources/Prefabs/BuyPad.json";

// The numbers sit just past different limits. 1e300 fits a double but not a float, while 1e400
// fits neither, so parsing itself fails and the message gives a line instead of a pointer. 3e38 is
// still a valid float and must be refused for its distance. 4294967336 is 2^32 + 40, which would
// wrap to a believable price of 40, and 2147483648 is one more than a signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContent,
    ::testing::Values(
        ContentCase{"FloatPastFloatRange", kHotel, "/nodes/5/children/0/position", "[1e300, 0, -3]",
                    "Hotel.json: /nodes/5/children/0/position/0: expected a number within the float range"},
        ContentCase{"NumberPastDoubleRange", kHotel, "/nodes/5/children/0/position", "[1e400, 0, -3]",
                    "Hotel.json: line "},
        ContentCase{"PositionFarAway", kHotel, "/nodes/5/children/0/position", "[3e38, 0, 0]",
                    "Hotel.json: /nodes/5/children/0/position: expected numbers within"},
        ContentCase{"NotANumber", kHotel, "/nodes/5/children/0/position", "[NaN, 0, 0]", "expected valid JSON"},
        ContentCase{"IntegerPast32Bits", kHotel, "/nodes/6/children/0/components/0/checkIndex", "99999999999",
                    "Hotel.json: /nodes/6/children/0/components/0/checkIndex: expected an integer of 32 bits"},
        ContentCase{"PriceThatWouldWrap", kDesk, "/children/0/components/0/Amount", "4294967336",
                    "Desk.json: /children/0/components/0/Amount: expected an integer of 32 bits"},
        ContentCase{"CountThatWouldWrap", kHotel, "/nodes/6/children/0/children/1/components/0/oriAmount", "2147483648",
                    "Hotel.json: /nodes/6/children/0/children/1/components/0/oriAmount: expected an integer"},
        ContentCase{"TenThousandNestedNodes", kHotel, "/nodes/5/children/0/children", "@deep",
                    "Hotel.json: /: expected objects and lists nested at most 256 deep"},
        ContentCase{"TemplateContainingItself", kPad, "/children/1", R"({"prefab": "Prefabs/BuyPad"})",
                    "BuyPad.json: /children/1/prefab: expected a template that does not contain itself"},
        ContentCase{"CycleOfTemplates", kPad, "/children/1", R"({"prefab": "Prefabs/Desk"})",
                    "the chain Prefabs/Desk > Prefabs/BuyPad > Prefabs/Desk"},
        ContentCase{"MissingTemplateInAField", kHotel, "/nodes/0/children/5/components/0/clerkPrefab",
                    R"("Prefabs/Nobody")", "Hotel.json: /nodes/0/children/5/components/0/clerkPrefab: expected a "
                                           "template at"},
        ContentCase{"ZeroMaxAmount", kHotel, "/nodes/6/children/0/children/1/components/0/mMaxAmount", "0",
                    "Hotel.json: /nodes/6/children/0/children/1/components/0/mMaxAmount: expected a number above 0"},
        ContentCase{"PadPriceZero", kDesk, "/children/0/components/0/Amount", "0",
                    "Desk.json: /children/0/components/0/Amount: expected a number above 0"},
        ContentCase{"NegativeSpawnInterval", kHotel, "/nodes/0/children/6/components/0/mSpawnIntervalTime", "-1",
                    "/nodes/0/children/6/components/0/mSpawnIntervalTime: expected a number above 0"},
        ContentCase{"SpeedPastFloatRange", "resources/Prefabs/Guest.json", "/components/0/speed", "1e39",
                    "Guest.json: /components/0/speed: expected a number within the float range"},
        // what the game needs
        ContentCase{"NoBirthPoint", kHotel, "/nodes/0/children/6/components/0/bornPos", nullptr,
                    "/nodes/0/children/6/components/0/bornPos: expected a node path (GuestManager cannot work "
                    "without it)"},
        ContentCase{"NoGuestPool", kHotel, "/nodes/0/children/6/components/1", nullptr,
                    "/nodes/0/children/6/components/0: expected a GuestManager on a node that also carries a "
                    "GuestPool"},
        ContentCase{"NoGuestManager", kHotel, "/nodes/0/children/6", nullptr,
                    "expected a scene that holds a GuestManager (CheckFacility needs one)"},
        ContentCase{"NoMoneyPool", kHotel, "/nodes/0/children/2", nullptr,
                    "expected a scene that holds a MoneyPool (MoneyLocker needs one)"},
        ContentCase{"DeskWithoutItsWorkCircle", kDesk, "/components/0/workLocation", nullptr,
                    "Desk.json: /components/0/workLocation: expected a path to a node carrying WorkLocation "
                    "(CheckFacility cannot work without it)"},
        ContentCase{"DeskWithoutItsLine", kDesk, "/components/0/waitPosTransArray", "[]",
                    "Desk.json: /components/0/waitPosTransArray"},
        // what the game loads while it runs, read when the hotel loads
        ContentCase{"TemplateReachingItselfThroughAField", "resources/Prefabs/Money.json", "/components/-",
                    R"({"type": "MoneyPool", "mMoneyPrefab": "Prefabs/Money"})",
                    "Money.json: /components/4/mMoneyPrefab: expected a template that does not reach itself",
                    "found the chain Prefabs/Money > Prefabs/Money"},
        ContentCase{"NoPurchaseBurst", "resources/Prefabs/BalloonExplode.json", nullptr, nullptr,
                    "HotelEffects.json: /components/0/particleEffectPrefabs/0: expected a template at ",
                    "Prefabs/BalloonExplode.json, found no such file"},
        ContentCase{"NoWinRainbow", "resources/Prefabs/WinRainbow.json", nullptr, nullptr,
                    "HotelEffects.json: /components/0/particleEffectPrefabs/1: expected a template at ",
                    "Prefabs/WinRainbow.json, found no such file"},
        ContentCase{"NoCompletePanel", "resources/UIPrefabs/GameCompletePanel.json", nullptr, nullptr,
                    "Hotel.json: /nodes/2/components/0: expected a template at ",
                    "UIPrefabs/GameCompletePanel.json (GameManager loads it while the game runs), found no such file"},
        ContentCase{"NoStorePage", "resources/UIPrefabs/StoreScrollPage.json", nullptr, nullptr,
                    "StorePanel.json: /components/2: expected a template at ",
                    "UIPrefabs/StoreScrollPage.json (ViewStorePanel loads it while the game runs), found no such file"},
        ContentCase{"NoCanvas", kHotel, "/nodes/1", nullptr,
                    "Hotel.json: /nodes/1/components/0: expected a scene with a root node named \"Canvas\" "
                    "(GameManager needs it), found none"},
        ContentCase{"SceneWithoutNodes", kHotel, "/nodes", "[]",
                    "Hotel.json: /nodes: expected a scene with at least one node, found an empty list"}),
    [](const ::testing::TestParamInfo<ContentCase>& rInfo) { return std::string(rInfo.param.name); });

// The file has to go before a directory can take its name. On Linux a directory can be opened for
// reading and fails at the read, so a successful open alone does not show that there is a file.
TEST_F(HardeningCli, DirectoryWhereAFileIsExpected) {
    const fs::path assets = Assets();
    fs::remove(assets / kHotel);
    fs::create_directory(assets / kHotel);
    const Result r = Run(Headless(0.5) + " --assets " + assets.string());
    EXPECT_EQ(r.code, 3) << r.output;
    EXPECT_NE(r.output.find("Hotel.json: /: expected a JSON file, found a directory"), std::string::npos) << r.output;
}

// --- paths -------------------------------------------------------------------------------------

struct PathCase {
    const char* name;
    // Appended after the arguments from Headless(), so the EmptySavePath row gives --save a second
    // time, and the empty one must still be noticed.
    const char* args;  // after the headless run's own
    int code;
    const char* says;
};

class BadPaths : public HardeningCli, public ::testing::WithParamInterface<PathCase> {};

TEST_P(BadPaths, EndInTheirExitCodeWithOneLine) {
    const PathCase& c = GetParam();
    const Result r = Run(Headless() + " " + c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
}

// The codes follow what the path is for. A log that cannot be written costs the run nothing (0),
// since its lines go to stderr; a snapshot or recording that cannot be written fails the run (1);
// a bad argument is refused (2). /dev/full opens normally and fails on writing with "No space left
// on device", whereas a path below /dev/null cannot be opened at all.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPaths,
    ::testing::Values(
        PathCase{"LogIsADirectory", "--log /tmp", 0, "innkeep: cannot write the log file /tmp: it is a directory; "
                                                       "the log goes to stderr only"},
        PathCase{"LogUnderAFile", "--log /dev/null/x", 0, "cannot write the log file /dev/null/x"},
        PathCase{"ScriptFromDevZero", "--script /dev/zero", 2, "/dev/zero: not a regular file"},
        PathCase{"EmptySavePath", "--save ''", 2, "expected a path, found an empty one"},
        PathCase{"StateUnwritable", "--state /dev/null/state.json", 1,
                 "--state: cannot write the snapshot to /dev/null/state.json"},
        PathCase{"RecordToAFullDisk", "--record /dev/full", 1, "innkeep: --record: cannot write /dev/full"},
        PathCase{"LogOnAFullDisk", "--log /dev/full", 0,
                 "innkeep: cannot write the log file /dev/full: No space left on device; the log goes to stderr only"},
        PathCase{"SecondsNaN", "--seconds nan", 2, "--seconds: expected seconds above 0"},
        PathCase{"SecondsHuge", "--seconds 1e300", 2, "found '1e300'"},
        PathCase{"SecondsNegative", "--seconds -1", 2, "--seconds: expected seconds above 0"}),
    [](const ::testing::TestParamInfo<PathCase>& rInfo) { return std::string(rInfo.param.name); });

TEST_F(HardeningCli, ALogThatFallsBackToStderrKeepsTheGamesLines) {
    // A folder cannot be opened; a full disk fails at the first write.
    for (const char* log : {"/tmp", "/dev/full"}) {
        SCOPED_TRACE(log);
        const Result r = Run(Headless() + " --log " + log);
        EXPECT_EQ(r.code, 0) << r.output;
        // Each line as the console shows it ("[info] ..."), not with the logging library's stamp
        // nor its own error lines.
        EXPECT_NE(r.output.find("[info] Innkeep stopping"), std::string::npos) << r.output;
        // The two checks for absent text would also pass on empty output; the check above, that
        // the game's closing line is there, gives them their meaning.
        EXPECT_EQ(r.output.find("[innkeep] [info]"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("LOG ERROR"), std::string::npos) << r.output;
    }
}

/// An output flag naming the save file (or its -wal or -shm) or the log.
struct OverCase {
    const char* name;
    const char* flag;
    const char* suffix;  // after the save's path; "log" names the log instead
    const char* says;
};

class OutputsOverTheSave : public HardeningCli, public ::testing::WithParamInterface<OverCase> {};

// Runs the game once to get a real save and log, then again with an output flag aimed at one of
// them. The second run must be refused before anything is opened for writing, because opening an
// output usually empties the file.
TEST_P(OutputsOverTheSave, AreRefusedWithExit2AndTheSaveIsUntouched) {
    const OverCase& c = GetParam();
    ASSERT_EQ(Run(Headless() + " --log " + P("game.log")).code, 0);
    const std::string before = Read(Save());
    ASSERT_FALSE(before.empty());
    // An empty suffix gives the save itself and "-wal" gives the file beside it. "log" is compared
    // as a whole word and is not appended to the path.
    const std::string target = std::string(c.suffix) == "log" ? P("game.log") : Save() + c.suffix;
    // When --log is the flag under test it must not be given twice, or the harmless log name could
    // take part in the result.
    const std::string log = std::string(c.flag) == "--log" ? "" : " --log " + P("game.log");
    const Result r = Run(Headless() + log + " " + c.flag + " " + target);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(std::string("innkeep: ") + c.flag + ": " + target + " is " + c.says), std::string::npos)
        << r.output;
    // Compares the whole content byte for byte, so even a refused run that merely opened the save
    // and changed its header would fail here.
    EXPECT_EQ(Read(Save()), before);
}

// In WAL mode SQLite keeps recent changes in the -wal file and an index to them in the -shm file,
// so writing over either can damage a save whose main file was left alone.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputsOverTheSave,
    ::testing::Values(OverCase{"State", "--state", "", "the save file"},
                      OverCase{"StateOverTheWal", "--state", "-wal", "the save file's log"},
                      OverCase{"Stats", "--stats", "-shm", "the save file's index"},
                      OverCase{"Record", "--record", "", "the save file"},
                      OverCase{"Screenshot", "--screenshot", "", "the save file"},
                      OverCase{"StateOverTheLog", "--state", "log", "the log file"},
                      OverCase{"Log", "--log", "", "the save file"}),
    [](const ::testing::TestParamInfo<OverCase>& rInfo) { return std::string(rInfo.param.name); });

// Opening a FIFO for reading blocks until something opens it for writing, and nothing does here.
// The game has to look at the file type before opening it, otherwise this test would hang instead
// of failing. Mode 0600 lets the owner read, so the refusal cannot come from permissions.
TEST_F(HardeningCli, ScriptFromAFifoIsRefusedWithoutWaiting) {
    const fs::path fifo = dir / "in.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Result r = Run(Headless() + " --script " + fifo.string());
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
}

// The first line of the script is valid and the second is not, so the message must say 2. 3e38 is
// a finite float, which means the range check on X has to catch it and not the reading of the
// number.
TEST_F(HardeningCli, ScriptPointerFarOffTheScreenNamesItsLine) {
    { std::ofstream(dir / "in.txt") << "0.5 down 540 500\n0.6 move 3e38 -3e38\n"; }
    const Result r = Run(Headless() + " --script " + (dir / "in.txt").string());
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("in.txt:2: expected X from"), std::string::npos) << r.output;
}

// A run shorter than one frame step still has to play one frame and write its snapshot, instead of
// ending with no frames and no file.
TEST_F(HardeningCli, StateAfterASingleFrameIsWritten) {
    const Result r = Run("--headless --seconds 0.005 --save " + Save() + " --state " + (dir / "s.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto snap = nlohmann::json::parse(Read(dir / "s.json"));
    EXPECT_EQ(snap["frames"].get<int>(), 1);
}

TEST_F(HardeningCli, ReadOnlySaveSaysReadOnly) {
    // Root writes read-only files: as root the game runs as nobody, who may not write here.
    std::string as;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv to drop root";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    // Creates the save while the folder can still be written; once the permissions below are set,
    // the less privileged user could not create it.
    ASSERT_EQ(Run(Headless()).code, 0);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(Save(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The log goes to the system's temporary folder because the user the game runs as may not
    // create files in the test's own. The process id keeps test processes running side by side
    // from sharing one log.
    const fs::path log = fs::temp_directory_path() / ("innkeep_ro_" + std::to_string(::getpid()) + ".log");
    const std::string out = (dir / "ro.txt").string();
    // The shell opens the redirected output before setpriv changes the user, so ro.txt can lie in
    // the folder the game itself may not write to.
    const int status = std::system((as + INNKEEP_BINARY + " " + Headless() + " --log " + log.string() + " >" +
                                    out + " 2>&1 </dev/null").c_str());
    fs::remove(log);
    const std::string output = Read(out);
    // A process ended by a signal has no exit status to read; -1 stands for that case and cannot
    // be mistaken for the expected 4.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 4) << output;
    EXPECT_NE(output.find("innkeep: Cannot open the save file " + Save() + ": it is read-only"), std::string::npos)
        << output;
}

// --- values in the save ------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    const char* value;  // SQL literal stored under CheckArea_0_0_Money
};

class BadSaveValues : public HardeningCli, public ::testing::WithParamInterface<SaveCase> {};

// Puts a value of the wrong kind into a save the game has just made and starts the game again. The
// start must succeed with code 0, while the damaged file stays in the folder under a new name and
// the output gives both the key and that name.
TEST_P(BadSaveValues, AreADamagedSaveKeptAside) {
    ASSERT_EQ(Run(Headless()).code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Save().c_str(), &db), SQLITE_OK);
    const std::string sql =
        std::string("INSERT INTO kv(key, value) VALUES('CheckArea_0_0_Money', ") + GetParam().value + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing releases the connection's hold on the file before the game opens and renames it.
    sqlite3_close(db);
    const Result r = Run(Headless());
    EXPECT_EQ(r.code, 0) << r.output;
    fs::path aside;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // The text after "corrupt-" is not fixed here, so the file is found by its prefix. Its
        // -wal and -shm companions share that prefix and a directory is listed in no set order, so
        // without the exclusions one of them could be picked and the search for its name below
        // would fail.
        if (name.rfind("save.db.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            aside = e.path();
    }
    // Has to stop the test: an empty path would be found in any output, and the last check would
    // pass without showing anything.
    ASSERT_FALSE(aside.empty()) << r.output;
    EXPECT_NE(r.output.find("the value of key 'CheckArea_0_0_Money' is not a 32-bit integer"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(aside.string()), std::string::npos) << r.output;
}

// Every staff level at the top of 32 bits, money just under it, the level too: the game starts
// at once, hires no more clerks than it has stations, plays, and writes no figure below zero.
TEST_F(HardeningCli, ASaveAtTheEdgeOfEveryFigureStartsPromptlyAndPlays) {
    ASSERT_EQ(Run(Headless()).code, 0);
    // These figures all fit in 32 bits, so unlike the rows of BadSaveValues they do not make the
    // save a damaged one; the game has to cope with them as they are. PlayerMoney starts 47 below
    // the largest value, so a small gain would overflow it.
    const std::pair<const char*, long long> edge[] = {
        {"HireLevel", 2147483647},   {"StaminaLevel", 2147483647},         {"SpeedLevel", 2147483647},
        {"PlayerMoney", 2147483600}, {"GameLevel", 2147483647},            {"PlayerTotalEarnMoney", 2147483647},
        {"PrizeProgressValue", -5},  {"CheckArea_0_0_Money", -2147483648LL}};
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Save().c_str(), &db), SQLITE_OK);
    for (const auto& [key, value] : edge) {
        // The first run may already have stored some of these keys, so an existing row is replaced
        // instead of making the insert fail.
        const std::string sql = "INSERT OR REPLACE INTO kv(key, value) VALUES('" + std::string(key) + "', " +
                                std::to_string(value) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
    const Result r = Run("--headless --bot --strict --seed 1 --seconds 30 --save " + Save() + " --state " + P("s.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("bot: pay pad"), std::string::npos) << r.output;
    for (const char* key : {"HireLevel", "StaminaLevel", "SpeedLevel", "PlayerMoney", "GameLevel"}) {
        const std::string said = std::string("The save's ") + key + " is ";
        const size_t at = r.output.find(said);
        EXPECT_NE(at, std::string::npos) << key;
        // Searching again from one past the first match finds a repeat. If the text was missing,
        // at is npos and at + 1 wraps to 0; the search then covers the whole output, finds nothing
        // again, and only the check above reports the failure.
        EXPECT_EQ(r.output.find(said, at + 1), std::string::npos) << key << " said more than once";
    }
    const auto snap = nlohmann::json::parse(Read(dir / "s.json"));
    // Read as long long so that a figure outside 32 bits is seen as it is and not narrowed.
    // PlayerTotalEarnMoney started at the largest value, where adding any earnings without a limit
    // would typically turn it negative.
    for (const char* key : {"HireLevel", "StaminaLevel", "SpeedLevel", "PlayerMoney", "GameLevel", "PlayerTotalEarnMoney"})
        EXPECT_GE(snap["store"][key].get<long long>(), 0) << key;
    // The save began with 2147483600, which is above this bound, so the test fails if the game
    // merely keeps the figure it loaded.
    EXPECT_LE(snap["store"]["PlayerMoney"].get<long long>(), 2000000000);
    // A station comes with the first team of a desk or a room: at most one clerk each.
    size_t stations = 0;
    // Counts bought first teams by the form of their key: CheckArea_0_0 with value 1 adds one,
    // while CheckArea_0_1 and CheckArea_0_0_Money do not end in "_0" and add nothing.
    for (const auto& [key, value] : snap["store"].items())
        stations += key.size() > 2 && key.ends_with("_0") && key.find("Area_") != std::string::npos && value == 1;
    // Makes sure the bot bought at least one station, so that the limit on clerks below is checked
    // in a hotel where a clerk can work.
    EXPECT_GE(stations, 1u);
    EXPECT_LE(snap["clerks"].size(), stations);
}

// The values are SQL literals, so the quotes around abc belong to the text. The two integers lie
// one step outside the 32-bit range on either side; SQLite stores integers in up to 64 bits and
// keeps them intact, which leaves it to the game to notice.
INSTANTIATE_TEST_SUITE_P(Table, BadSaveValues,
                         ::testing::Values(SaveCase{"Text", "'abc'"}, SaveCase{"Real", "2.5"},
                                           SaveCase{"PastInt32", "2147483648"},
                                           SaveCase{"BelowInt32", "-2147483649"}, SaveCase{"Blob", "x'00ff'"}),
                         [](const ::testing::TestParamInfo<SaveCase>& rInfo) { return std::string(rInfo.param.name); });

}  // namespace
