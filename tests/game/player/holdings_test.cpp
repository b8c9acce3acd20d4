// What the player holds outside the bank survives the end of a run: the carried stack and every
// cash pile come back as they were after a clean exit (pieces on their way counted where they
// were going) and after a crash a few seconds after the last change; the next level keeps the
// carried stack and starts its hotel's piles afresh. (The restart's question and its save:
// tests/game/screens/result_panels_test.cpp.)
#include <gtest/gtest.h>

#include <functional>

#include "engine/store/store.h"
#include "game/core/game_data.h"
#include "game/player/holdings.h"
#include "money_fixture.h"

namespace {

class HoldingsTest : public MoneyFixture {
protected:
    /// The money hotel with the level's manager (which keeps the holdings), the desk's pile
    /// (ten pieces before the first desk) and the toilet's.
    void BuildLevel() {
        BuildHotel(20, R"(, {"name": "LevelManager", "components": [{"type": "LevelManager"}]})" +
                           Pile("DeskPile", {4, 0, 0}, 10) + Pile("ToiletPile", {-4, 0, 0}, 0));
    }
    int Carried() { return Back()->moneyAmount(); }
    size_t Lying(const char* rPile) { return Locker(rPile)->MoneyCount(); }
    /// Steps until the keeper has written once more.
    void PlayUntilSaved() { Step(static_cast<int>(HoldingsKeeper::kSaveEvery / engine::Time::kFixedDeltaTime) + 1); }
};

TEST_F(HoldingsTest, CarriedMoneyAndPilesComeBackAfterAStopAndAStart) {
    struct Case {
        const char* stop;
        /// Ends the run: the store holds afterwards whatever the game wrote before the end.
        std::function<void()> end;
    };
    const Case cases[] = {
        {"a clean exit", [this] {
             Holdings::Save();
             World().UnloadScene();
         }},
        {"a crash two seconds after the last change", [this] {
             PlayUntilSaved();
             // Killed: nothing more reaches the save file.
             engine::MemoryStore kept;
             for (const auto& [key, value] : store.All()) kept.SetInt(key, value);
             World().UnloadScene();
             for (const auto& [key, value] : store.All()) store.DeleteKey(key);
             for (const auto& [key, value] : kept.All()) store.SetInt(key, value);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        for (const auto& [key, value] : store.All()) store.DeleteKey(key);
        BuildLevel();
        ASSERT_EQ(Lying("DeskPile"), 10u);
        Locker("DeskPile")->HandInMoney();  // the ten starting pieces, flying to the avatar
        Carry(25);                          // twenty shown, five more counted
        for (int i = 0; i < 6; ++i) Locker("ToiletPile")->GuestHandInMoney({0, 1, 0});
        Step(16);  // the payments land; the collected pieces are still on their way
        ASSERT_EQ(Lying("ToiletPile"), 6u);
        ASSERT_EQ(Carried(), 25);
        Locker("ToiletPile")->GuestHandInMoney({0, 1, 0});  // in flight at the end
        c.end();

        BuildLevel();
        EXPECT_EQ(Carried(), 35);
        EXPECT_EQ(Back()->AllMoney().size(), 20u);
        EXPECT_EQ(Chain()->DynamicCubeList().size(), 20u);
        EXPECT_EQ(Lying("ToiletPile"), 7u);
        EXPECT_EQ(Lying("DeskPile"), 0u) << "the starting pieces were collected: they are not laid again";
        World().UnloadScene();
    }
}

TEST_F(HoldingsTest, TheKeeperWritesEveryFewSecondsUnderThePilesPathAndABrokenCountReadsAsNothing) {
    store.SetInt(Holdings::kCarriedKey, -40);
    BuildLevel();
    EXPECT_EQ(Carried(), 0);
    Carry(3);
    EXPECT_EQ(store.GetInt(Holdings::kCarriedKey), -40);
    PlayUntilSaved();
    EXPECT_EQ(store.GetInt(Holdings::kCarriedKey), 3);
    const std::string pile = Holdings::PileKey(*Locker("DeskPile"));
    EXPECT_EQ(pile, "CashPile/Hotel/DeskPile");
    EXPECT_EQ(store.GetInt(pile), 10);
}

TEST_F(HoldingsTest, TheNextLevelKeepsTheCarriedStackAndStartsThePilesAfresh) {
    BuildLevel();
    Carry(12);
    for (int i = 0; i < 3; ++i) Locker("ToiletPile")->GuestHandInMoney({0, 1, 0});
    Step(16);
    Holdings::Save();
    GameData::SetIsFinishFistStep(true);
    GameData::StartNextLevel(20);
    World().UnloadScene();
    for (const auto& [key, value] : store.All()) EXPECT_FALSE(key.starts_with("CashPile/")) << key;
    BuildLevel();
    EXPECT_EQ(Carried(), 12);
    EXPECT_EQ(Lying("ToiletPile"), 0u);
    EXPECT_EQ(Lying("DeskPile"), 10u) << "a new hotel's desk pile starts with its ten pieces";
}

}  // namespace
