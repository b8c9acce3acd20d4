// The level cycle (won when the last purchase is bought, the next level cleared in one store
// transaction at raised prices), the complete panel's multiplier, money in short forms, the
// skin store's pages and unlocks, and a panel that cannot open closing nothing.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/app/scene_manager.h"
#include "engine/store/sqlite_store.h"
#include "game/core/money_text.h"
#include "engine/content/content_error.h"
#include "game/player/buy_team.h"
#include "game/player/player_controller.h"
#include "game/screens/store_scroll_page.h"
#include "game/screens/store_ui_item.h"
#include "game/screens/view_game_complete_panel.h"
#include "game/screens/view_store_panel.h"
#include "screens_fixture.h"

namespace {

using Tables = std::vector<std::string>;

// Digits beyond the third are cut, not rounded, so an amount is never shown as more than it is:
// 99999 reads 99.9K and 999999 reads 999K. Trailing zeros go, so 1000 is 1K, and a negative amount
// keeps its sign in front of the same form.
TEST(MoneyShortText, FitsAPill) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},          {999, "999"},         {1000, "1K"},         {1250, "1.25K"},     {12500, "12.5K"},
        {99999, "99.9K"},  {999999, "999K"},     {1000000, "1M"},      {3400000, "3.4M"},   {2000000000, "2B"},
        {-1250, "-1.25K"}, {100001, "100K"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(MoneyShortText(amount), text) << amount;
}

TEST(CompletePanelMultiplier, ZonesByTheSliderValue) {
    // Each boundary belongs to the zone above it: 0.2649 still gives 2 while 0.265 gives 3. The
    // values come in pairs on both sides of a boundary, so a shifted limit or a changed comparison
    // fails here.
    const std::pair<float, int> cases[] = {{0.0f, 2},   {0.2649f, 2}, {0.265f, 3}, {0.4299f, 3}, {0.43f, 8},
                                           {0.5f, 8},   {0.5949f, 8}, {0.595f, 5}, {0.7999f, 5}, {0.8f, 3},
                                           {1.0f, 3}};
    for (const auto& [value, zone] : cases) EXPECT_EQ(ViewGameCompletePanel::MoneyAmountAt(value), zone) << value;
}

TEST(LevelPrices, RiseByAQuarterALevelInWholePieces) {
    EXPECT_EQ(GameData::LevelPrice(40, 0), 40);
    EXPECT_EQ(GameData::LevelPrice(40, 1), 50);
    // Prices grow by a factor of 1.25 per level and are rounded up to a multiple of 5, the worth
    // of one money piece: 40 × 1.25 × 1.25 = 62.5 becomes 65.
    EXPECT_EQ(GameData::LevelPrice(40, 2), 65);   // 62.5 rounded up to a whole piece
    EXPECT_EQ(GameData::LevelPrice(100, 3), 200);  // 195.3
    // Growth over 500 levels is far beyond what an integer can hold, so the price has to stop at
    // the cap.
    EXPECT_EQ(GameData::LevelPrice(1000, 500), GameData::kMaxLevelPrice);
}

class LevelCycleTest : public ScreensTest {};

TEST_F(LevelCycleTest, NextLevelClearsExactlyTheBuildingKeysInOneTransaction) {
    // These keys describe the progress of one level: areas, zones, money lying about and the won
    // flag. Each is set beforehand, so its absence afterwards is the work of StartNextLevel.
    const std::vector<std::string> cleared = {
        "CheckArea_0_0", "CheckArea_0_0_Money", "SofaArea_1_2", "ToiletArea_0_0", "HotelArea_0_1", "CoffeeArea_0_0",
        "BurgerArea_0_0", "SaunaArea_0_0", "BathArea_0_0", "FitnessArea_0_0", "NatatoriumArea_0_0_Money",
        "HRArea_0", "CoffeeRoomArea", "HotelRoomArea", "SecondZone", "SecondZoneTeam", "ThirdZone",
        "ThirdZoneTeam", "Reception_Money", "IsFinishFistStep", "PlayerTotalEarnMoney", "LevelWon"};
    // These belong to the player and outlast a level: money, skins, settings and upgrades. Two of
    // them change on the way, the money from 300 to 320 by the 20 handed in and the level from 2
    // to 3.
    const std::vector<std::pair<std::string, int>> kept = {
        {"PlayerMoney", 300}, {"GameLevel", 2},  {"Skin3", 1},      {"CurSelectSkinIndex", 3}, {"VibrateIsOn", 0},
        {"SoundIsOn", 1},     {"HireLevel", 4},  {"StaminaLevel", 2}, {"SpeedLevel", 3},     {"PrizeProgressValue", 0}};
    for (const std::string& key : cleared) store.SetInt(key, 1);
    for (const auto& [key, value] : kept) store.SetInt(key, value);
    GameData::StartNextLevel(20);
    for (const std::string& key : cleared) EXPECT_FALSE(store.HasKey(key)) << key;
    for (const auto& [key, value] : kept) {
        const int expected = key == "PlayerMoney" ? 320 : key == "GameLevel" ? 3 : value;
        // The fallback of -1 tells a lost key from one kept at 0, such as VibrateIsOn.
        EXPECT_EQ(store.GetInt(key, -1), expected) << key;
    }
}

TEST(StoreTransaction, AFailureHalfWayLeavesEveryValueAsItWas) {
    engine::MemoryStore memory;
    auto sqlite = engine::SqliteStore::InMemory();
    // Both stores must keep the same contract, because the tests run on the memory store and what
    // they prove should hold for the SQLite one.
    for (engine::Store* s : {static_cast<engine::Store*>(&memory), static_cast<engine::Store*>(sqlite.get())}) {
        s->SetInt("A", 1);
        s->SetInt("B", 2);
        // The failure comes after both writes, so the deletion of A and the change of B must both
        // be undone, and the exception must still reach the caller.
        EXPECT_THROW(s->Transaction([s] {
            s->DeleteKey("A");
            s->SetInt("B", 5);
            throw std::runtime_error("crash");
        }),
                     std::runtime_error);
        EXPECT_EQ(s->GetInt("A", -1), 1);
        EXPECT_EQ(s->GetInt("B", -1), 2);
        s->Transaction([s] {
            s->DeleteKey("A");
            s->SetInt("B", 5);
        });
        EXPECT_FALSE(s->HasKey("A"));
        EXPECT_EQ(s->GetInt("B"), 5);
        // A transaction inside another is refused with a logic_error instead of being joined to
        // the outer one.
        EXPECT_THROW(s->Transaction([s] { s->Transaction([] {}); }), std::logic_error);
    }
}

TEST_F(LevelCycleTest, BuyingTheLastTeamOpensTheCompletePanelOnceAfterAPause) {
    BuildHotel();
    Build(R"({"name": "Teams", "children": [{"name": "A", "components": [{"type": "BuyTeam"}]},
              {"name": "B", "active": false, "components": [{"type": "BuyTeam"}]}]})");
    Frame();
    // The argument true includes inactive nodes; without it team B would be missing and the count
    // of 2 would fail.
    auto teams = rt.GetWorld().FindAll<BuyTeam>(true);
    ASSERT_EQ(teams.size(), 2u);
    teams[0]->BuyStage();
    RunUntil(Now(), 3.0);
    EXPECT_EQ(Pool(), Tables{"BeginPanel"});  // the team of a zone not open yet counts too
    teams[1]->BuyStage();
    const double bought = Now();
    // Both checks measure from the moment of purchase, so the panel must open within 0.1 s either
    // side of kWinPause.
    RunUntil(bought, GameManager::kWinPause - 0.1);
    EXPECT_EQ(Pool(), Tables{"BeginPanel"});
    RunUntil(bought, GameManager::kWinPause + 0.1);
    EXPECT_EQ(Pool(), Tables{"GameCompletePanel"});
    EXPECT_TRUE(GameData::IsLevelWon());
    // The win condition stays true after the panel opens, so three more seconds show that it does
    // not open the panel again.
    RunUntil(Now(), 3.0);
    EXPECT_EQ(Pool(), Tables{"GameCompletePanel"});
}

TEST_F(LevelCycleTest, AFinishedHotelWhoseWinWasShownMovesOnWithoutThePanel) {
    // The state of a player who saw the win but left before the next level began: the won flag is
    // saved and the old level's areas are still in the store.
    GameData::SetLevelWon(true);
    store.SetInt("CheckArea_0_0", 1);
    BuildHotel();
    Build(R"({"name": "Team", "components": [{"type": "BuyTeam"}]})");
    rt.GetWorld().FindFirst<BuyTeam>()->BuyStage();
    const int loads = rt.Scenes().LoadCount();
    // The hotel is complete again, but since the win was already shown the game goes straight on:
    // one more load, level 0 to 1, and the old area key and the flag are cleared.
    RunUntil(Now(), 2.0);
    EXPECT_EQ(rt.Scenes().LoadCount(), loads + 1);
    EXPECT_EQ(GameData::CurGameLevel(), 1);
    EXPECT_FALSE(store.HasKey("CheckArea_0_0"));
    EXPECT_FALSE(GameData::IsLevelWon());
}

TEST_F(LevelCycleTest, MultiplierBanksTheShownAmountOnceThenTheNextLevel) {
    GameData::SetPrizeProgressValue(50);
    GameData::SetPlayerMoney(10);
    BuildHotel();
    Game()->GameComplete();
    auto* complete = Module<ViewGameCompletePanel>(UIPanel::GameCompletePanel);
    RunUntil(Now(), 1.0);
    EXPECT_TRUE(complete->MultipleStart());
    // The bar is put in the middle, where the multiplier is 8, as the zone table above shows.
    complete->mMultipleBar->SetValue(0.5f);
    TapAt({20, 20});  // a tap anywhere stops the sweep
    EXPECT_FALSE(complete->MultipleStart());
    // The two frames of the tap may have moved the bar before the sweep stopped, so it is set
    // again to make the amount exact.
    complete->mMultipleBar->SetValue(0.5f);
    complete->OnClickMultipleRVBtn();
    // The second click must be ignored. One payment lifts 10 to 170, a gain of 160; paying twice
    // would give 330.
    complete->OnClickMultipleRVBtn();
    EXPECT_EQ(GameData::PlayerMoney(), 170);
    const int loads = rt.Scenes().LoadCount();
    RunUntil(Now(), 1.5);
    // Moving to the next level must not bank the winnings a second time.
    EXPECT_EQ(GameData::PlayerMoney(), 170);
    EXPECT_EQ(GameData::CurGameLevel(), 1);
    EXPECT_EQ(rt.Scenes().LoadCount(), loads + 1);
}

TEST_F(LevelCycleTest, APanelThatCannotOpenClosesNothing) {
    BuildHotel();
    // If the other panels were closed before the new one was known to open, a wrong name would
    // leave the player with an empty screen.
    EXPECT_EQ(Ui()->OpenViewAndCloseOther("NoSuchPanel", true), nullptr);
    EXPECT_EQ(Pool(), Tables{"BeginPanel"});
    // The logged message says that opening the view failed because its table was not found, and it
    // ends with the name asked for.
    EXPECT_TRUE(LogHas("MG_Controller : 打开view失败，未找到指定table --- NoSuchPanel"));
}

class StoreTest : public ScreensTest {
protected:
    // Store and Page look the panel up on each call, so they follow the store when a test opens it
    // again.
    ViewStorePanel* Store() { return Module<ViewStorePanel>(UIPanel::StorePanel); }
    StoreScrollPage* Page() { return Store()->CurrentPage(); }
    void OpenStore() {
        BuildHotel();
        Ui()->OpenViewAndCloseOther(UIPanel::StorePanel, true);
        Frame();
    }
    // The drag handlers are called directly with a start and an end point. A negative rDx is a
    // swipe to the left, towards the next sub page.
    void Swipe(float rDx) {
        engine::PointerEventData e;
        e.position = {500, 900};
        Page()->OnBeginDrag(e);
        e.position.x += rDx;
        Page()->OnEndDrag(e);
    }
};

TEST_F(StoreTest, FifteenSkinsMakeThreeSubPagesAndSwipesStopAtTheEnds) {
    OpenStore();
    EXPECT_EQ(Page()->Items().size(), 15u);
    EXPECT_EQ(Page()->SubPageCount(), 3);
    // Scroll positions run from 0 to 1, so three sub pages lie 1 / (3 - 1) = 0.5 apart, at 0, 0.5
    // and 1.
    EXPECT_FLOAT_EQ(Page()->Per(), 0.5f);
    EXPECT_EQ(Page()->SelectUiItem(), Page()->Items()[0]);
    Swipe(30);
    EXPECT_EQ(Page()->GetCurrentPageIndex(), 0);
    // A single pixel is enough to turn the page: the direction counts, not the distance.
    Swipe(-1);
    EXPECT_EQ(Page()->GetCurrentPageIndex(), 1);
    Swipe(-200);
    // The first of these swipes goes from page 1 to 2, the last one, and this one has nowhere left
    // to go.
    Swipe(-200);
    EXPECT_EQ(Page()->GetCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(Page()->TargetPos(), 1.0f);
}

TEST_F(StoreTest, RandomUnlockNeeds150AndALockedTileOnThePageShown) {
    // One coin short of the price: nothing may be taken and no run may start.
    GameData::SetPlayerMoney(149);
    OpenStore();
    Store()->OnClickRandomUnlockBtn();
    EXPECT_EQ(GameData::PlayerMoney(), 149);
    EXPECT_FALSE(Page()->InRandom());

    GameData::SetPlayerMoney(150);
    // Three locked tiles left on the first sub page: 15 to 17 hops, the last one is worn.
    for (int skin : {1, 2}) GameData::UnlockSkin(skin);
    // The store is opened again so that its tiles show the skins just unlocked. With 0, 1 and 2
    // owned, the first five tiles leave 3, 4 and 5 locked.
    Ui()->OpenViewAndCloseOther(UIPanel::StorePanel, true);
    Frame();
    EXPECT_EQ(Page()->GetCurPageLockAmount(), 3);
    Store()->OnClickRandomUnlockBtn();
    // The price is taken when the run starts, not when the skin is won.
    EXPECT_EQ(GameData::PlayerMoney(), 0);
    EXPECT_TRUE(Page()->InRandom());
    Store()->OnClickRandomUnlockBtn();  // while it runs: nothing more
    // Closing is ignored during a run too: the page is still there to be read after it ends.
    Store()->OnClickCloseBtn();
    RunUntil(Now(), 2.5);
    EXPECT_FALSE(Page()->InRandom());
    EXPECT_EQ(Page()->GetCurPageLockAmount(), 2);
    const int worn = GameData::CurSelectSkinIndex();
    EXPECT_TRUE(worn >= 3 && worn <= 5) << worn;
    EXPECT_TRUE(GameData::IsUnlock(worn));
    // The saved choice and the selected tile are kept apart, so both must name the skin that was
    // won.
    EXPECT_EQ(Page()->SelectUiItem()->Data().Index, worn);
}

TEST_F(StoreTest, AddMoneyGrantsWhenTheCoinsLandAndCloseBringsTheBeginPanelBack) {
    OpenStore();
    Store()->OnClickAddMoneyRVBtn();
    // The waits add up: nothing is granted after 1.0 s, and the 150 has arrived by 1.5 s.
    RunUntil(Now(), 1.0);
    EXPECT_EQ(GameData::PlayerMoney(), 0);
    RunUntil(Now(), 0.5);
    EXPECT_EQ(GameData::PlayerMoney(), 150);
    Store()->OnClickCloseBtn();
    RunUntil(Now(), 0.6);
    EXPECT_EQ(Pool(), Tables{"BeginPanel"});
}

TEST_F(StoreTest, TheInnkeeperWearsTheSavedSkinFromTheStartAndAChosenOneAtOnce) {
    // The skin is unlocked and chosen before the hotel is built, so the avatar has to pick it up
    // from the store when it starts.
    GameData::UnlockSkin(1);
    GameData::SetCurSelectSkinIndex(1);
    BuildHotel();
    Frame();
    engine::Node* look = PlayerController::Instance()->GetNode()->FindChild("Look");
    ASSERT_NE(look, nullptr);
    auto wears = [look](const char* rPart) { return look->Find(rPart)->ActiveSelf(); };
    EXPECT_TRUE(wears("Head/ChefHat"));
    EXPECT_FALSE(wears("Head/CapHat"));
    EXPECT_TRUE(wears("Head/Mustache"));

    Ui()->OpenViewAndCloseOther(UIPanel::StorePanel, true);
    Frame();
    StoreUiItem* innkeeper = Page()->Items()[0];
    Tap(innkeeper->GetNode());
    Frame();
    EXPECT_EQ(GameData::CurSelectSkinIndex(), 0);
    EXPECT_EQ(Page()->SelectUiItem(), innkeeper);
    EXPECT_TRUE(wears("Head/CapHat"));
    EXPECT_FALSE(wears("Head/ChefHat"));
    // Taking off the mustache matters as much as changing the hat: parts of the former skin must
    // not stay on.
    EXPECT_FALSE(wears("Head/Mustache"));
    // A locked tile cannot be worn.
    Tap(Page()->Items()[2]->GetNode());
    EXPECT_EQ(GameData::CurSelectSkinIndex(), 0);
}

TEST_F(StoreTest, TheGameHasAtLeastTwelveSkinsNoTwoAlikeAndBadEntriesAreNamed) {
    const auto skins = SkinData::Load();
    ASSERT_GE(skins->SkinDatas().size(), 12u);
    // A look is the pair of worn parts and colours. Inserting one that is already in the set
    // returns false, which is how two skins that look alike are found.
    std::set<std::pair<std::vector<std::string>, std::vector<std::string>>> looks;
    for (const SkinAssetData& skin : skins->SkinDatas()) {
        std::vector<std::string> colors;
        for (const auto& [part, c] : skin.look.colors)
            colors.push_back(part + fmt::format("{:.2f},{:.2f},{:.2f}", c.r, c.g, c.b));
        std::vector<std::string> wear = skin.look.wear;
        // Sorted, so that the same accessories listed in another order still count as the same
        // look.
        std::sort(wear.begin(), wear.end());
        EXPECT_TRUE(looks.insert({wear, colors}).second) << skin.name;
        // Told apart at a glance: a hat, hair or accessory beyond the colours, or other colours.
        EXPECT_TRUE(skin.index == 0 || !skin.look.colors.empty()) << skin.name;
    }
    EXPECT_THROW(SkinData::FromJson(nlohmann::json::parse(R"({"mSkinDatas": [{"index": 1}]})"), "f.json"),
                 engine::ContentError);
    // The exception is caught by hand because its pointer is checked as well: it must lead to the
    // first accessory of the first skin. If nothing is thrown, ADD_FAILURE fails the test.
    try {
        SkinData::FromJson(nlohmann::json::parse(R"({"mSkinDatas": [{"index": 0, "wear": ["Wings"]}]})"), "f.json");
        ADD_FAILURE() << "an unknown accessory passed";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.Pointer(), "/mSkinDatas/0/wear/0");
    }
}

}  // namespace
