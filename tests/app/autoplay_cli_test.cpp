// The autoplayer end to end: a bot run's input recorded and replayed gives the same game, two
// runs from the same seed and save are the same, and a run's figures come out as CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "engine/store/sqlite_store.h"

namespace fs = std::filesystem;

namespace {

/// The bot's runs are judged by their files; only the exit code of a run counts here.
class AutoplayCliTest : public CliFixture {
protected:
    int Run(const std::string& rArgs) { return CliFixture::Run(rArgs).code; }
};

TEST_F(AutoplayCliTest, ABotRunRecordedAndReplayedEndsInTheSameGame) {
    ASSERT_EQ(Run("--headless --bot --seconds 60 --seed 3 --save " + P("a.db") + " --state " + P("a.json") +
                  " --record " + P("input.txt") + " --log " + P("a.log")),
              0)
        << Read(dir / "out.txt");
    const std::string log = Read(dir / "a.log");
    EXPECT_NE(log.find("bot: tap PlayBtn on BeginPanel"), std::string::npos) << log;
    EXPECT_NE(log.find("bot: pay pad CheckArea_0_0 (40)"), std::string::npos) << log;
    EXPECT_EQ(log.find("Invariant broken"), std::string::npos) << log;
    const std::string input = Read(dir / "input.txt");
    EXPECT_NE(input.find(" down "), std::string::npos);
    EXPECT_NE(input.find(" move "), std::string::npos);

    ASSERT_EQ(Run("--headless --script " + P("input.txt") + " --seconds 60 --seed 3 --save " + P("b.db") +
                  " --state " + P("b.json") + " --log " + P("b.log")),
              0)
        << Read(dir / "out.txt");
    auto a = nlohmann::json::parse(Read(dir / "a.json"));
    auto b = nlohmann::json::parse(Read(dir / "b.json"));
    // The time of day at exit is the one part of a run that its seed, save and input leave open.
    a.erase("wallClock");
    b.erase("wallClock");
    EXPECT_EQ(a, b);
    EXPECT_GE(a["store"].value("CheckArea_0_0", 0), 1) << "the bot bought the first desk within a minute";
}

TEST_F(AutoplayCliTest, TwoBotRunsFromTheSameSeedAndAFreshSaveAreTheSame) {
    for (const char* run : {"1", "2"})
        ASSERT_EQ(Run(std::string("--headless --bot --seconds 40 --seed 11 --save ") + P(run) + ".db --state " +
                      P(run) + ".json --log " + P(run) + ".log"),
                  0);
    auto one = nlohmann::json::parse(Read(dir / "1.json"));
    auto two = nlohmann::json::parse(Read(dir / "2.json"));
    EXPECT_TRUE(one.contains("wallClock") && one.contains("away"));
    one.erase("wallClock");
    two.erase("wallClock");
    EXPECT_EQ(one, two);
}

TEST_F(AutoplayCliTest, StatsGiveARowEveryTenGameSeconds) {
    ASSERT_EQ(Run("--headless --bot --seconds 35 --seed 2 --save " + P("s.db") + " --stats " + P("run.csv") +
                  " --log " + P("s.log")),
              0);
    std::ifstream in(dir / "run.csv");
    std::string header, line;
    std::getline(in, header);
    EXPECT_EQ(header, "time,level,carried,banked,earnings,purchases,guests,queued,content,angry,working,lazing,purchase,hotel");
    std::vector<double> times;
    bool desk = false;
    while (std::getline(in, line)) {
        times.push_back(std::stod(line));
        desk = desk || line.find("CheckArea_0_0") != std::string::npos;
        EXPECT_TRUE(line.ends_with(",spa")) << line;
    }
    ASSERT_EQ(times.size(), 5u);  // 0, 10, 20, 30 and the end
    // A row comes on the first frame at or past its time; headless frames are a fixed step long.
    EXPECT_NEAR(times[1], 10, 0.021);
    EXPECT_NEAR(times[3], 30, 0.021);
    EXPECT_NEAR(times[4], 35, 0.021);
    EXPECT_TRUE(desk) << "the desk's purchase is named in its row";
}

/// A save holding only rKeys.
void WriteSave(const fs::path& rPath, const std::vector<std::pair<std::string, int>>& rKeys) {
    auto store = engine::SqliteStore::OpenOrRecover(rPath);
    for (const auto& [key, value] : rKeys) store->SetInt(key, value);
}

/// The purchases of a --stats file in the order made, with the game time of their row and
/// the level they were made on.
struct Purchase {
    double time;
    int level;
    std::string name;
};
std::vector<Purchase> PurchasesOf(const fs::path& rCsv) {
    std::ifstream in(rCsv);
    std::string line;
    std::getline(in, line);  // the header
    std::vector<Purchase> bought;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (cells.size() < 13) continue;
        std::stringstream names(cells[12]);
        for (std::string name; std::getline(names, name, ';');)
            if (!name.empty()) bought.push_back({std::stod(cells[0]), std::stoi(cells[1]), name});
    }
    return bought;
}

// A level of each hotel as the bot plays it, the spa from a fresh save and the other two as
// the next levels (with the clerks and upgrades a player brings from the levels before): the
// first desk within a minute, every purchase done within 40 to 60 game-minutes, never more
// than three minutes from one purchase to the next, and no invariant broken on the way
// (--strict stops with 5).
class BotLevelCliTest : public AutoplayCliTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Hotels, BotLevelCliTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& rInfo) {
                             return std::string(rInfo.param == 0 ? "spa" : rInfo.param == 1 ? "beach" : "lodge");
                         });

TEST_P(BotLevelCliTest, TheBotFinishesTheHotelInItsWindowWithoutALongWait) {
    const int hotel = GetParam();
    if (hotel > 0)
        WriteSave(dir / "l.db", {{"GameLevel", hotel}, {"LevelHotel", hotel}, {"HireLevel", 4 + 3 * hotel},
                                 {"StaminaLevel", 4 * hotel + 1}, {"SpeedLevel", 4 * hotel + 1}});
    ASSERT_EQ(Run("--headless --bot --strict --seconds 3600 --seed 4 --save " + P("l.db") + " --stats " +
                  P("l.csv") + " --log " + P("l.log")),
              0)
        << Read(dir / "l.log").substr(0, 2000);
    std::vector<Purchase> bought = PurchasesOf(dir / "l.csv");
    const int level = hotel + 1;
    const size_t onLevel = std::count_if(bought.begin(), bought.end(), [&](const Purchase& p) { return p.level == level; });
    std::erase_if(bought, [&](const Purchase& p) { return p.level != level; });
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(bought.size(), onLevel);
    const std::string log = Read(dir / "l.log");
    EXPECT_NE(log.find("Level " + std::to_string(level) + " won"), std::string::npos) << "the hotel was not finished in an hour";
    EXPECT_NE(bought.front().name.find("CheckArea_"), std::string::npos);
    EXPECT_LE(bought.front().time, 60.0) << "the first desk";
    EXPECT_GE(bought.back().time, 40 * 60.0) << "the level went too fast";
    EXPECT_LE(bought.back().time, 60 * 60.0) << "the level went too slow";
    double longest = 0;
    std::string before;
    for (size_t i = 1; i < bought.size(); ++i)
        if (bought[i].time - bought[i - 1].time > longest) {
            longest = bought[i].time - bought[i - 1].time;
            before = bought[i].name;
        }
    // Rows come every 10 s, so a wait is known to within 10 s.
    EXPECT_LE(longest, 180.0) << "the longest wait came before " << before;
}

// A level on any tier is as playable as the first: the starting pile pays the first desk at
// once, and four more purchases follow within a quarter of an hour.
TEST_F(AutoplayCliTest, EveryTierStartsWithADeskAndFivePurchasesInAQuarterHour) {
    for (int done : {10, 30, 100, 100000}) {
        SCOPED_TRACE(done);
        const std::string save = "t" + std::to_string(done) + ".db";
        WriteSave(dir / save, {{"GameLevel", done}});
        const std::string csv = "t" + std::to_string(done) + ".csv";
        ASSERT_EQ(Run("--headless --bot --strict --seconds 900 --seed 3 --save " + P(save) + " --stats " + P(csv) +
                      " --log " + P("t.log")),
                  0)
            << Read(dir / "t.log").substr(0, 2000);
        const std::vector<Purchase> bought = PurchasesOf(dir / csv);
        ASSERT_GE(bought.size(), 5u);
        EXPECT_NE(bought.front().name.find("CheckArea_"), std::string::npos);
        EXPECT_LE(bought.front().time, 60.0);
        EXPECT_LE(bought[4].time, 15 * 60.0);
    }
}

TEST_F(AutoplayCliTest, AnOutputThatCannotBeWrittenExitsWith1) {
    EXPECT_EQ(Run("--headless --seconds 1 --save " + P("s.db") + " --record /no/such/dir/in.txt"), 1);
    EXPECT_NE(Read(dir / "out.txt").find("--record"), std::string::npos);
    EXPECT_EQ(Run("--headless --seconds 1 --save " + P("s.db") + " --stats /no/such/dir/run.csv"), 1);
}

}  // namespace
