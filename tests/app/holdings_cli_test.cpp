// The game end to end across a stop and a start: what the player carries and what lies in the
// piles is there again, and a save last played two hours ago opens the welcome-back panel
// with the staff's earnings.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "engine/store/sqlite_store.h"

namespace {

// Each run is a separate process working on the save in the test's own folder, so two runs on one
// save make a stop and a start. The tests judge them by the JSON state each run writes out.
class HoldingsCliTest : public CliFixture {
protected:
    nlohmann::json Run(const std::string& rArgs, const std::string& rState) {
        // A bad exit code is recorded without ending the test. If no state file was written, Read
        // gives an empty string and the parse below throws, which fails the test too.
        EXPECT_EQ(CliFixture::Run(rArgs + " --state " + P(rState) + " --log " + P("game.log")).code, 0)
            << Read(dir / "out.txt");
        return nlohmann::json::parse(Read(dir / rState));
    }
    static nlohmann::json Piles(const nlohmann::json& rState) {
        nlohmann::json piles = nlohmann::json::object();
        // rfind from position 0 matches only at the start of the key. The const lookup needs
        // "store" to be present.
        for (const auto& [key, value] : rState["store"].items())
            if (key.rfind("CashPile/", 0) == 0) piles[key] = value;
        return piles;
    }
};

TEST_F(HoldingsCliTest, CarriedMoneyAndPilesAreTheSameAfterAStopAndAStart) {
    const nlohmann::json played = Run("--headless --bot --seconds 200 --seed 1 --save " + Save(), "a.json");
    const nlohmann::json piles = Piles(played);
    int held = played["player"]["carried"].get<int>();
    // Carried and piled money are summed because either may be zero at the stop; with both zero,
    // the comparisons below would prove nothing.
    for (const auto& [key, pieces] : piles.items()) held += pieces.get<int>();
    ASSERT_GT(held, 0) << "the bot holds money at the stop";
    // No bot plays this time, and the other seed keeps the run from simply repeating the first.
    const nlohmann::json again = Run("--headless --seconds 0.1 --seed 2 --save " + Save(), "b.json");
    EXPECT_EQ(again["player"]["carried"], played["player"]["carried"]);
    EXPECT_EQ(Piles(again), piles);
    EXPECT_EQ(again["away"]["earned"], 0) << "a moment away is not away";
}

TEST_F(HoldingsCliTest, TwoHoursAwayWithClerksOpenTheWelcomeBackPanelWithTheirEarnings) {
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    {
        // The store goes out of scope before the game opens the same file.
        auto store = engine::SqliteStore::OpenOrRecover(Save());
        for (const char* key : {"CheckArea_0_0", "IsFinishFistStep", "SofaArea_0_0", "ToiletArea_0_0", "CheckArea_1_0"})
            store->SetInt(key, 1);
        store->SetInt("HireLevel", 3);
        store->SetInt("LastPlayedUtc", static_cast<int>(now - 2 * 60 * 60));
    }
    const nlohmann::json state = Run("--headless --seconds 1 --seed 3 --save " + Save(), "c.json");
    // The clock was read before the game started, so start-up time only lengthens the absence:
    // 7200 s up to 7799 s passes.
    EXPECT_GE(state["away"]["seconds"].get<long long>(), 2 * 60 * 60);
    EXPECT_LT(state["away"]["seconds"].get<long long>(), 2 * 60 * 60 + 600);
    EXPECT_GT(state["away"]["earned"].get<long long>(), 0);
    bool welcome = false;
    for (const auto& view : state["openViews"]) welcome = welcome || view == "WelcomeBackPanel";
    EXPECT_TRUE(welcome);
    EXPECT_GE(state["wallClock"]["LastPlayedUtc"].get<long long>(), now);
    // The seeded save held no pile, so this money was laid there during the run.
    EXPECT_GT(state["store"]["CashPile/Lobby/Desk0/CashPile"].get<int>(), 0);
}

}  // namespace
