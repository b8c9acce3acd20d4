// The autoplayer end to end: a bot run's input recorded and replayed gives the same game, two
// runs from the same seed and save are the same, and a run's figures come out as CSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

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
    const auto a = nlohmann::json::parse(Read(dir / "a.json"));
    const auto b = nlohmann::json::parse(Read(dir / "b.json"));
    EXPECT_EQ(a, b);
    EXPECT_GE(a["store"].value("CheckArea_0_0", 0), 1) << "the bot bought the first desk within a minute";
}

TEST_F(AutoplayCliTest, TwoBotRunsFromTheSameSeedAndAFreshSaveAreTheSame) {
    for (const char* run : {"1", "2"})
        ASSERT_EQ(Run(std::string("--headless --bot --seconds 40 --seed 11 --save ") + P(run) + ".db --state " +
                      P(run) + ".json --log " + P(run) + ".log"),
                  0);
    EXPECT_EQ(Read(dir / "1.json"), Read(dir / "2.json"));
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

// Level 1 as the bot plays it from a fresh save: the first desk within a minute, the 33
// purchases of the hotel done within 40 to 60 game-minutes, never more than three minutes from
// one purchase to the next, and no invariant broken on the way (--strict stops with 5).
TEST_F(AutoplayCliTest, TheBotFinishesLevelOneInItsWindowWithoutALongWait) {
    ASSERT_EQ(Run("--headless --bot --strict --seconds 3600 --seed 4 --save " + P("l1.db") + " --stats " +
                  P("l1.csv") + " --log " + P("l1.log")),
              0)
        << Read(dir / "l1.log").substr(0, 2000);
    std::ifstream in(dir / "l1.csv");
    std::string line;
    std::getline(in, line);  // the header
    // The purchase names of a row are its last column; the first 33 of the run are level 1's.
    constexpr int kLevelOnePurchases = 33;
    std::vector<std::pair<double, std::string>> bought;
    int lastLevel = 1;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        ASSERT_GE(cells.size(), 12u) << line;
        lastLevel = std::stoi(cells[1]);
        if (cells.size() < 13) continue;
        std::stringstream names(cells[12]);
        for (std::string name; std::getline(names, name, ';');)
            if (!name.empty() && static_cast<int>(bought.size()) < kLevelOnePurchases)
                bought.emplace_back(std::stod(cells[0]), name);
    }
    ASSERT_EQ(static_cast<int>(bought.size()), kLevelOnePurchases) << "level 1 was not finished in an hour";
    EXPECT_EQ(lastLevel, 2) << "the bot moved on to level 2";
    EXPECT_EQ(bought.front().second, "CheckArea_0_0");
    EXPECT_LE(bought.front().first, 60.0) << "the first desk";
    EXPECT_GE(bought.back().first, 40 * 60.0) << "level 1 went too fast";
    EXPECT_LE(bought.back().first, 60 * 60.0) << "level 1 went too slow";
    double longest = 0;
    std::string before;
    for (size_t i = 1; i < bought.size(); ++i)
        if (bought[i].first - bought[i - 1].first > longest) {
            longest = bought[i].first - bought[i - 1].first;
            before = bought[i].second;
        }
    // Rows come every 10 s, so a wait is known to within 10 s.
    EXPECT_LE(longest, 180.0) << "the longest wait came before " << before;
}

TEST_F(AutoplayCliTest, AnOutputThatCannotBeWrittenExitsWith1) {
    EXPECT_EQ(Run("--headless --seconds 1 --save " + P("s.db") + " --record /no/such/dir/in.txt"), 1);
    EXPECT_NE(Read(dir / "out.txt").find("--record"), std::string::npos);
    EXPECT_EQ(Run("--headless --seconds 1 --save " + P("s.db") + " --stats /no/such/dir/run.csv"), 1);
}

}  // namespace
