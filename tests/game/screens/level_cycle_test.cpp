// The level cycle (won when the last purchase is bought, the next level cleared in one store
// transaction at raised prices), the complete panel's entrance and multiplier, money in short
// forms, store transactions, and a panel that cannot open closing nothing.
#include <tuple>

#include "engine/app/scene_manager.h"
#include "engine/store/sqlite_store.h"
#include "game/core/money_text.h"
#include "game/player/buy_team.h"
#include "game/screens/view_game_complete_panel.h"
#include "screens_fixture.h"

namespace {

using Tables = std::vector<std::string>;

// Amounts keep at most three digits and are cut, not rounded: 99999 gives 99.9K and 999999 gives
// 999K, so the text stays short and a shown sum is not above the real one. Trailing zeros go too,
// which is why 100001 reads 100K. A negative amount is shortened by its size with the sign in
// front.
TEST(MoneyShortText, FitsAPill) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},          {999, "999"},       {1000, "1K"},      {1250, "1.25K"},
        {12500, "12.5K"},  {99999, "99.9K"},   {999999, "999K"},  {1000000, "1M"},
        {3400000, "3.4M"}, {2000000000, "2B"}, {-1250, "-1.25K"}, {100001, "100K"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(MoneyShortText(amount), text) << amount;
}

// Many amounts share one short text, so reading it back gives a range. 1259 shows as 1.25K, which
// stands for 1250 to 1259; both ends must print the same text again, and one step outside either
// end must print another. That makes the range exact, not merely wide enough.
TEST(MoneyShortText, ReadsBackAsTheLargestAmountShownSo) {
    for (long long amount : {0LL, 7LL, 999LL, 1000LL, 1009LL, 1250LL, 1259LL, 12500LL, 99999LL, 100001LL, 999999LL,
                             1000000LL, 3400000LL, 45678901LL, 2000000000LL}) {
        const std::string text = MoneyShortText(amount);
        const long long least = MoneyTextAtLeast(text), most = MoneyTextAtMost(text);
        EXPECT_LE(least, amount) << text;
        EXPECT_GE(most, amount) << text;
        for (long long edge : {least, most}) EXPECT_EQ(MoneyShortText(edge), text) << amount;
        EXPECT_NE(MoneyShortText(least - 1), text) << amount;
        EXPECT_NE(MoneyShortText(most + 1), text) << amount;
    }
    // Text that is not a plain short form gives -1 from both readers: a fraction without a suffix,
    // a suffix without digits, grouped digits. "-5" is refused as well, although MoneyShortText
    // can print a minus, so -1 cannot be mistaken for an amount that was read.
    for (const char* bad : {"", "K", "1.2", "abc", "1,000", "-5"}) {
        EXPECT_EQ(MoneyTextAtLeast(bad), -1) << bad;
        EXPECT_EQ(MoneyTextAtMost(bad), -1) << bad;
    }
}

// The zones run 2, 3, 8, 5, 3 along the slider, and each border belongs to the zone that starts
// there: 0.2649 is still 2 while 0.265 is 3. The values just under a border catch a comparison
// turned the wrong way.
TEST(CompletePanelMultiplier, ZonesByTheSliderValue) {
    const std::pair<float, int> cases[] = {{0.0f, 2},    {0.2649f, 2}, {0.265f, 3},  {0.4299f, 3},
                                           {0.43f, 8},   {0.5f, 8},    {0.5949f, 8}, {0.595f, 5},
                                           {0.7999f, 5}, {0.8f, 3},    {1.0f, 3}};
    for (const auto& [value, zone] : cases)
        EXPECT_EQ(ViewGameCompletePanel::MoneyAmountAt(value), zone) << value;
}

// The hotel is the remainder by three and the tier the quotient, so 29 completed levels give 29 %
// 3 = 2 and 29 / 3 = 9. A negative count is treated as 0, and a huge one is held at kMaxLevelsDone
// before the division, so both results come from the same capped number.
TEST(LevelTiers, LevelsCycleThroughTheHotelsAndClimbATierEachRound) {
    // levels completed -> hotel, tier
    const std::tuple<int, int, int> cases[] = {
        {0, 0, 0},          {1, 1, 0},       {2, 2, 0},          {3, 0, 1},
        {29, 2, 9},         {99, 0, 33},     {99999, 0, 33333},  {-4, 0, 0},
        {2147483647, GameData::kMaxLevelsDone % 3, GameData::kMaxLevelsDone / 3},
    };
    for (const auto& [done, hotel, tier] : cases) {
        EXPECT_EQ(GameData::HotelOfLevel(done), hotel) << done;
        EXPECT_EQ(GameData::TierOfLevel(done), tier) << done;
    }
    EXPECT_EQ(GameData::HotelName(0), "spa");
    // Names match in any letter case but must be whole: a shortened name gives -1, not the nearest
    // hotel.
    EXPECT_EQ(GameData::HotelByName("Beach"), 1);
    EXPECT_EQ(GameData::HotelByName("LODGE"), 2);
    EXPECT_EQ(GameData::HotelByName("lodg"), -1);
}

// The value is 5 × 1.5^tier, rounded once at the end. Tier 2 is 11.25, so 11; rounding tier by
// tier would go 5, 8, 12 and drift away. Tier 23 would be about 56113 and is held at 50000.
TEST(LevelTiers, APieceIsWorthHalfAsMuchAgainEachTierUpToTheCap) {
    const std::pair<int, int> pieces[] = {{-1, 5}, {0, 5},      {1, 8},        {2, 11},        {3, 17},
                                          {10, 288}, {22, 37409}, {23, 50000}, {100000, 50000}};
    for (const auto& [tier, value] : pieces) EXPECT_EQ(GameData::PieceValue(tier), value) << tier;
    // A figure of the first tier counts the same whole pieces on every tier.
    const std::tuple<int, int, int> money[] = {
        {40, 0, 40},   {42, 0, 42},  {42, 1, 72},  {40, 1, 64},          {2210, 10, 442 * 288}, {2210, 100, 442 * 50000},
        {0, 5, 0},     {-5, 5, -5},  {2000000000, 30, GameData::kMaxMoney},
    };
    // Above the first tier an amount is turned into pieces of 5, rounded up, and then priced: 42
    // makes 9 pieces, and 9 × 8 = 72 on tier 1. On tier 0 it stays 42. Zero and negative amounts
    // come back unchanged, and a product too large is held at kMaxMoney.
    for (const auto& [base, tier, value] : money) EXPECT_EQ(GameData::TierMoney(base, tier), value) << base << " " << tier;
    // Adding stops at both ends: a sum beyond the cap gives kMaxMoney instead of wrapping round,
    // and taking 20 from 10 gives 0, not a debt.
    EXPECT_EQ(GameData::AddMoney(GameData::kMaxMoney - 1, 1000000000LL), GameData::kMaxMoney);
    EXPECT_EQ(GameData::AddMoney(10, -20), 0);
}

class LevelCycleTest : public ScreensTest {};

// A key that stores progress in the building belongs in the cleared list, and one that belongs to
// the player in the kept list. A new building key that StartNextLevel does not clear would leave
// the next hotel partly built.
TEST_F(LevelCycleTest, NextLevelClearsExactlyTheBuildingKeysInOneTransaction) {
    const std::vector<std::string> cleared = {"CheckArea_0_0",
                                              "CheckArea_0_0_Money",
                                              "SofaArea_1_2",
                                              "ToiletArea_0_0",
                                              "HotelArea_0_1",
                                              "CoffeeArea_0_0",
                                              "BurgerArea_0_0",
                                              "SaunaArea_0_0",
                                              "BathArea_0_0",
                                              "FitnessArea_0_0",
                                              "NatatoriumArea_0_0_Money",
                                              "HRArea_0",
                                              "CoffeeRoomArea",
                                              "HotelRoomArea",
                                              "SecondZone",
                                              "SecondZoneTeam",
                                              "ThirdZone",
                                              "ThirdZoneTeam",
                                              "Reception_Money",
                                              "IsFinishFistStep",
                                              "PlayerTotalEarnMoney",
                                              "LevelWon"};
    const std::vector<std::pair<std::string, int>> kept = {
        {"PlayerMoney", 300}, {"GameLevel", 2},         {"Skin3", 1},     {"CurSelectSkinIndex", 3},
        {"VibrateIsOn", 0},   {"SoundIsOn", 1},         {"HireLevel", 4}, {"StaminaLevel", 2},
        {"SpeedLevel", 3},    {"PrizeProgressValue", 0}};
    // Each key is written first, so its absence afterwards proves that it was deleted and not that
    // it was never there.
    for (const std::string& key : cleared) store.SetInt(key, 1);
    for (const auto& [key, value] : kept) store.SetInt(key, value);
    GameData::StartNextLevel(20);
    for (const std::string& key : cleared) EXPECT_FALSE(store.HasKey(key)) << key;
    for (const auto& [key, value] : kept) {
        // Two of the kept keys change by design: the reward of 20 makes 300 into 320, and the
        // level count goes from 2 to 3. The default of -1 below tells a lost key from a stored 0,
        // such as VibrateIsOn.
        const int expected = key == "PlayerMoney" ? 320 : key == "GameLevel" ? 3 : value;
        EXPECT_EQ(store.GetInt(key, -1), expected) << key;
    }
    EXPECT_EQ(store.GetInt("LevelHotel", -1), 0);  // level 4 is the first hotel's second tier
    EXPECT_EQ(GameData::CurTier(), 1);
}

// Both stores must behave alike, since the other tests here run on the memory store and rely on it
// undoing a failed transaction as the SQLite one does.
TEST(StoreTransaction, AFailureHalfWayLeavesEveryValueAsItWas) {
    engine::MemoryStore memory;
    auto sqlite = engine::SqliteStore::InMemory();
    // The casts give both list entries one type, which the braced list needs; the stores
    // themselves stay owned by the locals above.
    for (engine::Store* s :
         {static_cast<engine::Store*>(&memory), static_cast<engine::Store*>(sqlite.get())}) {
        s->SetInt("A", 1);
        s->SetInt("B", 2);
        // The throw comes after a delete and an overwrite, so both kinds of change have to be
        // undone, and the exception must still reach the caller.
        EXPECT_THROW(s->Transaction([s] {
            s->DeleteKey("A");
            s->SetInt("B", 5);
            throw std::runtime_error("crash");
        }),
                     std::runtime_error);
        EXPECT_EQ(s->GetInt("A", -1), 1);
        EXPECT_EQ(s->GetInt("B", -1), 2);
        // The same two steps without the throw must take effect; otherwise a store that ignored
        // writes inside a transaction would pass the check above.
        s->Transaction([s] {
            s->DeleteKey("A");
            s->SetInt("B", 5);
        });
        EXPECT_FALSE(s->HasKey("A"));
        EXPECT_EQ(s->GetInt("B"), 5);
        // Transactions do not nest: opening one inside another throws logic_error, so code called
        // within a transaction must not start its own.
        EXPECT_THROW(s->Transaction([s] { s->Transaction([] {}); }), std::logic_error);
    }
}

// The win counts the teams in the whole scene, so the second one is built inactive and the search
// passes true to find it too.
TEST_F(LevelCycleTest, BuyingTheLastTeamOpensTheCompletePanelOnceAfterAPause) {
    BuildHotel();
    Build(R"({"name": "Teams", "children": [{"name": "A", "components": [{"type": "BuyTeam"}]},
              {"name": "B", "active": false, "components": [{"type": "BuyTeam"}]}]})");
    Frame();
    auto teams = rt.GetWorld().FindAll<BuyTeam>(true);
    ASSERT_EQ(teams.size(), 2u);
    teams[0]->BuyStage();
    RunUntil(Now(), 3.0);
    EXPECT_EQ(Pool(), Tables{"BeginPanel"});  // the team of a zone not open yet counts too
    teams[1]->BuyStage();
    const double bought = Now();
    // Both waits are measured from the same moment, so they bracket the pause by a tenth of a
    // second on each side instead of adding up.
    RunUntil(bought, GameManager::kWinPause - 0.1);
    EXPECT_EQ(Pool(), Tables{"BeginPanel"});
    RunUntil(bought, GameManager::kWinPause + 0.1);
    EXPECT_EQ(Pool(), Tables{"GameCompletePanel"});
    EXPECT_TRUE(GameData::IsLevelWon());
    // A further wait shows that the win check does not fire again and open a second panel.
    RunUntil(Now(), 3.0);
    EXPECT_EQ(Pool(), Tables{"GameCompletePanel"});
}

// The saved LevelWon flag is what tells a new win from one already shown. With it set, the last
// purchase goes straight to the next level with the flat reward, so a player who left at the panel
// is not stuck in a finished hotel.
TEST_F(LevelCycleTest, AFinishedHotelWhoseWinWasShownMovesOnWithoutThePanel) {
    GameData::SetLevelWon(true);
    store.SetInt("CheckArea_0_0", 1);
    BuildHotel();
    // The old hotel still runs until the end of the frame: its first-step check would write its
    // flag again on every step if the save were cleared under it.
    Build(R"({"name": "Old", "children": [{"name": "Team", "components": [{"type": "BuyTeam"}]},
              {"name": "First", "components": [{"type": "CheckFacilityUnlockCondition", "buyTeam": "../Team"}]}]})");
    rt.GetWorld().FindFirst<BuyTeam>()->BuyStage();
    // The count is read after the purchase, so the loop waits for a load that comes in a later
    // frame. The time limit keeps a missing load from hanging the test; the exact count then fails
    // it.
    const int loads = rt.Scenes().LoadCount();
    while (rt.Scenes().LoadCount() == loads && Now() < 2.0) Frame(1.0f / 30.0f);
    EXPECT_EQ(rt.Scenes().LoadCount(), loads + 1);
    EXPECT_EQ(rt.Scenes().ActiveSceneIndex(), GameData::HotelScene(1)) << "level 2 is the next hotel";
    EXPECT_EQ(GameData::CurGameLevel(), 1);
    EXPECT_EQ(GameData::CurHotel(), 1);
    EXPECT_EQ(GameData::PlayerMoney(), ViewGameCompletePanel::kBaseReward);
    // These are read after the new scene has loaded, when the old hotel has had its last chance to
    // write a flag back.
    for (const char* key : {"CheckArea_0_0", "LevelWon", "IsFinishFistStep"})
        EXPECT_FALSE(store.HasKey(key)) << key;
}

class MultiplierTest : public LevelCycleTest {
protected:
    /// The complete panel of a won level, its sweep stopped on ×8 and its button pressed twice.
    ViewGameCompletePanel* TakeTheMultiplier() {
        // Progress other than 0 skips the prize offer, so the panel goes directly to the
        // multiplier.
        GameData::SetPrizeProgressValue(50);
        GameData::SetPlayerMoney(10);
        GameData::SetLevelWon(true);
        BuildHotel();
        Build(R"({"name": "Team", "components": [{"type": "BuyTeam"}]})");
        Game()->GameComplete();
        auto* complete = Module<ViewGameCompletePanel>(UIPanel::GameCompletePanel);
        RunUntil(Now(), 1.0);
        EXPECT_TRUE(complete->MultipleStart());
        complete->mMultipleBar->SetValue(0.5f);
        TapAt({20, 20});  // a tap anywhere stops the sweep
        EXPECT_FALSE(complete->MultipleStart());
        // The tap runs frames of its own, in which the sweep can move the marker before it stops,
        // so the value is put back into the ×8 zone.
        complete->mMultipleBar->SetValue(0.5f);
        complete->OnClickMultipleRVBtn();
        // The second press must change nothing: one reward gives 10 + 8 × 20 = 170, two would give
        // 330.
        complete->OnClickMultipleRVBtn();
        return complete;
    }
};

// The label runs ahead of the save: it already reads 170 while the store still holds 10 and the
// old level. Money and level then change together, so a stop at either moment leaves a consistent
// save.
TEST_F(MultiplierTest, TheCounterCountsUpAndTheRewardIsBankedOnceWithTheNextLevel) {
    ViewGameCompletePanel* complete = TakeTheMultiplier();
    // The coins fly and the counter counts up to the sum; the save is still the won level's.
    EXPECT_EQ(GameData::PlayerMoney(), 10);
    RunUntil(Now(), 0.6);
    EXPECT_EQ(complete->mMoneyAmountText->text, "170");
    EXPECT_EQ(GameData::PlayerMoney(), 10);
    EXPECT_EQ(GameData::CurGameLevel(), 0);
    const int loads = rt.Scenes().LoadCount();
    RunUntil(Now(), 0.9);
    EXPECT_EQ(GameData::PlayerMoney(), 170);
    EXPECT_EQ(GameData::CurGameLevel(), 1);
    EXPECT_FALSE(GameData::IsLevelWon());
    EXPECT_EQ(rt.Scenes().LoadCount(), loads + 1);
}

TEST_F(MultiplierTest, AGameStoppedWhileTheCoinsFlyPaysOneRewardInAll) {
    TakeTheMultiplier();
    RunUntil(Now(), 0.6);
    // The game stops here; started again on the save, the finished hotel moves on at once.
    std::vector<engine::Node*> roots;
    // The roots are gathered first, because destroying nodes while walking the world's own list
    // could change that list under the loop.
    for (auto& root : rt.GetWorld().Roots()) roots.push_back(root.get());
    for (engine::Node* root : roots) rt.GetWorld().Destroy(root);
    Frame();
    // Tearing the scene down banks nothing, so the multiplied reward is lost and only the flat one
    // is paid after the restart. LevelWon is still saved, which sends the rebuilt hotel on without
    // the panel.
    EXPECT_EQ(GameData::PlayerMoney(), 10);
    BuildHotel();
    Build(R"({"name": "Team", "components": [{"type": "BuyTeam"}]})")->GetComponent<BuyTeam>()->BuyStage();
    const int loads = rt.Scenes().LoadCount();
    while (rt.Scenes().LoadCount() == loads && Now() < 5.0) Frame(1.0f / 30.0f);
    EXPECT_EQ(GameData::PlayerMoney(), 10 + ViewGameCompletePanel::kBaseReward);
    EXPECT_EQ(GameData::CurGameLevel(), 1);
}

class CompletePanelTest : public ScreensTest {
protected:
    ViewGameCompletePanel* Complete() { return Module<ViewGameCompletePanel>(UIPanel::GameCompletePanel); }
    static float Scale(engine::Component* rPart) { return rPart->GetNode()->LocalScale().x; }
    /// Not grown (0), growing (between), or grown (1), as -1 / 0 / 1 for a table.
    static int Stage(engine::Component* rPart) {
        // Only x is read, and a scale above 1 counts as grown, so an overshooting entrance still
        // gives 1.
        const float s = Scale(rPart);
        return s <= 0.0f ? -1 : s >= 1.0f ? 1 : 0;
    }
};

TEST_F(CompletePanelTest, PrizeBranchOnAFreshSaveThenGivingUpStartsTheMultiplier) {
    BuildHotel();
    Game()->GameComplete();
    const double opened = Now();
    struct Moment {
        double at;
        int win, openPrize, giveUp, bar, next;
    };
    // The rows must stay in rising order, since the clock only runs forward. Each pair brackets a
    // start: the give-up button is absent at 2.45 s and growing at 2.6 s, about two seconds after
    // the prize button.
    const Moment moments[] = {
        {0.25, -1, -1, -1, -1, -1}, {0.4, 0, -1, -1, -1, -1}, {0.6, 1, 0, -1, -1, -1},
        {2.45, 1, 1, -1, -1, -1},   {2.6, 1, 1, 0, -1, -1},   {3.0, 1, 1, 1, -1, -1},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        RunUntil(opened, m.at);
        EXPECT_EQ(Stage(Complete()->mWin), m.win);
        EXPECT_EQ(Stage(Complete()->mOpenPrizeBtn), m.openPrize);
        EXPECT_EQ(Stage(Complete()->mGiveUpPrizeBtn), m.giveUp);
        EXPECT_EQ(Stage(Complete()->mMultipleBar), m.bar);
        EXPECT_EQ(Stage(Complete()->mNextBtn), m.next);
        EXPECT_FALSE(Complete()->MultipleStart());
    }
    EXPECT_EQ(GameData::PrizeProgressValue(), 0);
    EXPECT_EQ(Stage(Complete()->mPrize), -1);  // the prize progress stays collapsed

    Tap(Complete()->mGiveUpPrizeBtn->GetNode());
    // Taken after the tap's two frames, so the delays below count from the moment the choice has
    // been handled.
    const double gaveUp = Now();
    EXPECT_FALSE(Complete()->mOpenPrizeBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(Complete()->mGiveUpPrizeBtn->GetNode()->ActiveSelf());
    RunUntil(gaveUp, 0.2);
    EXPECT_EQ(Stage(Complete()->mMultipleBar), 0);
    EXPECT_FALSE(Complete()->MultipleStart());
    // The sweep starts only when the bar has finished growing, between 0.2 and 0.35 s after giving
    // up; the next button follows about two seconds later.
    RunUntil(gaveUp, 0.35);
    EXPECT_TRUE(Complete()->MultipleStart());
    RunUntil(gaveUp, 2.25);
    EXPECT_EQ(Stage(Complete()->mNextBtn), -1);
    RunUntil(gaveUp, 2.4);
    EXPECT_EQ(Stage(Complete()->mNextBtn), 0);
}

TEST_F(CompletePanelTest, MultiplierBranchTimingsAndTheFlatNextReward) {
    GameData::SetPrizeProgressValue(30);
    BuildHotel();
    Game()->GameComplete();
    const double opened = Now();
    RunUntil(opened, 0.45);
    EXPECT_EQ(Stage(Complete()->mMultipleBar), -1);
    RunUntil(opened, 0.6);
    EXPECT_EQ(Stage(Complete()->mMultipleBar), 0);
    EXPECT_EQ(Stage(Complete()->mMultipleRVBtn), 0);
    RunUntil(opened, 0.75);
    EXPECT_FALSE(Complete()->MultipleStart());
    RunUntil(opened, 0.85);
    EXPECT_TRUE(Complete()->MultipleStart());
    // The sweep runs one leg a second: its caption follows the zone under the marker.
    RunUntil(opened, 1.3);
    const float v = Complete()->mMultipleBar->Value();
    // Started near 0.8 s at one leg a second, the marker is halfway at 1.3 s. The tolerance of
    // 0.05 stays inside the ×8 zone, 0.43 to 0.595, so the caption cannot flip at a border.
    EXPECT_NEAR(v, 0.5f, 0.05f);
    EXPECT_EQ(Complete()->mMultipleRVText->text,
              "+" + std::to_string(ViewGameCompletePanel::MoneyAmountAt(v) * 20));
    RunUntil(opened, 2.75);
    EXPECT_EQ(Stage(Complete()->mNextBtn), -1);
    RunUntil(opened, 2.9);
    EXPECT_EQ(Stage(Complete()->mNextBtn), 0);
    EXPECT_EQ(Stage(Complete()->mOpenPrizeBtn), -1);
    EXPECT_EQ(GameData::PrizeProgressValue(), 30);

    RunUntil(opened, 3.2);
    const int loads = rt.Scenes().LoadCount();
    Tap(Complete()->mNextBtn->GetNode());
    // The next button loads within the tap's own frames, with no coin flight to wait for, and pays
    // the flat 20 wherever the marker stands.
    EXPECT_EQ(rt.Scenes().LoadCount(), loads + 1);
    EXPECT_EQ(GameData::PlayerMoney(), 20);
    EXPECT_EQ(GameData::CurGameLevel(), 1);
}

TEST_F(LevelCycleTest, APanelThatCannotOpenClosesNothing) {
    BuildHotel();
    // The table must be looked up before the other views are closed; the other way round, a wrong
    // name would leave the player with no panel at all.
    EXPECT_EQ(Ui()->OpenViewAndCloseOther("NoSuchPanel", true), nullptr);
    EXPECT_EQ(Pool(), Tables{"BeginPanel"});
    // The match is on the message's exact text, so rewording the log line breaks this test.
    EXPECT_TRUE(LogHas("MG_Controller : 打开view失败，未找到指定table --- NoSuchPanel"));
}

}  // namespace
