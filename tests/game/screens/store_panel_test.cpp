// The skin store: its pages and swipes, random unlocks, grants, the worn skin on the innkeeper,
// and the game's skin list.
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/content/content_error.h"
#include "game/player/player_controller.h"
#include "game/screens/store_scroll_page.h"
#include "game/screens/store_ui_item.h"
#include "game/screens/view_store_panel.h"
#include "screens_fixture.h"

namespace {

using Tables = std::vector<std::string>;

// The helpers look the panel and its page up afresh on every call, so a test that opens the store
// a second time reads whatever page is current then, not a pointer kept from before.
class StoreTest : public ScreensTest {
protected:
    ViewStorePanel* Store() { return Module<ViewStorePanel>(UIPanel::StorePanel); }
    StoreScrollPage* Page() { return Store()->CurrentPage(); }
    // Builds the hotel first, so saves that must be there from the start, such as money or
    // unlocked skins, are set before this call. The frame lets the opened panel settle before a
    // test reads its tiles.
    void OpenStore() {
        BuildHotel();
        Ui()->OpenViewAndCloseOther(UIPanel::StorePanel, true);
        Frame();
    }
    // Sends only the begin and the end of a drag, so the page has to decide from the horizontal
    // distance between the two. A negative rDx moves on to the next sub page, a positive one goes
    // back.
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
    // Three sub pages have two gaps between them, so one page is 1 / (3 - 1) = 0.5 of the scroll
    // range, and index 2 rests at 2 * 0.5 = 1.0.
    EXPECT_FLOAT_EQ(Page()->Per(), 0.5f);
    EXPECT_EQ(Page()->SelectUiItem(), Page()->Items()[0]);
    Swipe(30);
    EXPECT_EQ(Page()->GetCurrentPageIndex(), 0);
    // A single unit of travel is enough to turn the page; there is no minimum distance.
    Swipe(-1);
    EXPECT_EQ(Page()->GetCurrentPageIndex(), 1);
    Swipe(-200);
    // The swipe before this one already reached index 2, so this one has to be held at the end.
    Swipe(-200);
    EXPECT_EQ(Page()->GetCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(Page()->TargetPos(), 1.0f);
}

TEST_F(StoreTest, RandomUnlockNeeds150AndALockedTileOnThePageShown) {
    GameData::SetPlayerMoney(149);
    OpenStore();
    Store()->OnClickRandomUnlockBtn();
    EXPECT_EQ(GameData::PlayerMoney(), 149);
    EXPECT_FALSE(Page()->InRandom());

    GameData::SetPlayerMoney(150);
    // Three locked tiles left on the first sub page: 15 to 17 hops, the last one is worn.
    for (int skin : {1, 2}) GameData::UnlockSkin(skin);
    Ui()->OpenViewAndCloseOther(UIPanel::StorePanel, true);
    Frame();
    EXPECT_EQ(Page()->GetCurPageLockAmount(), 3);
    Store()->OnClickRandomUnlockBtn();
    // Chosen and bought at the tap: paid, owned and worn in the save, still hidden on the page
    // (a game stopped during the hops keeps what it paid for).
    EXPECT_EQ(GameData::PlayerMoney(), 0);
    const int worn = GameData::CurSelectSkinIndex();
    EXPECT_TRUE(worn >= 3 && worn <= 5) << worn;
    for (int skin : {3, 4, 5}) EXPECT_EQ(GameData::IsUnlock(skin), skin == worn) << skin;
    EXPECT_EQ(Page()->GetCurPageLockAmount(), 3);
    EXPECT_TRUE(Page()->InRandom());
    Store()->OnClickRandomUnlockBtn();  // while it runs: nothing more
    Store()->OnClickCloseBtn();
    RunUntil(Now(), 2.5);
    EXPECT_FALSE(Page()->InRandom());
    EXPECT_EQ(Page()->GetCurPageLockAmount(), 2);
    EXPECT_EQ(GameData::CurSelectSkinIndex(), worn);
    EXPECT_EQ(GameData::PlayerMoney(), 0);
    EXPECT_EQ(Page()->SelectUiItem()->Data().Index, worn);  // the hops stop on the skin bought
    EXPECT_FALSE(Page()->SelectUiItem()->maskObj->ActiveSelf());
}

TEST_F(StoreTest, WithOneLockedTileTheRandomUnlockTakesFourTenthsAndAlwaysPicksIt) {
    for (int skin : {1, 2, 3, 4}) GameData::UnlockSkin(skin);
    GameData::SetPlayerMoney(400);
    OpenStore();
    ASSERT_EQ(Page()->GetCurPageLockAmount(), 1);
    Store()->OnClickRandomUnlockBtn();
    const double pressed = Now();
    EXPECT_EQ(GameData::PlayerMoney(), 250);
    EXPECT_TRUE(GameData::IsUnlock(5));  // bought at the tap, shown when the wait is over
    StoreUiItem* tile = Page()->Items()[5];
    RunUntil(pressed, 0.38);
    EXPECT_FALSE(tile->IsUnlock());
    EXPECT_TRUE(tile->maskObj->ActiveSelf());
    RunUntil(pressed, 0.42);
    EXPECT_TRUE(tile->IsUnlock());
    EXPECT_FALSE(tile->maskObj->ActiveSelf());
    EXPECT_EQ(GameData::CurSelectSkinIndex(), 5);
    EXPECT_FALSE(Page()->InRandom());
    // Every tile of the page is owned now: the next press takes nothing, even with other pages locked.
    Store()->OnClickRandomUnlockBtn();
    EXPECT_EQ(GameData::PlayerMoney(), 250);
    EXPECT_FALSE(Page()->InRandom());
}

TEST_F(StoreTest, OpenedAgainWhileOpenItShowsOnePage) {
    OpenStore();
    Ui()->OpenView(UIPanel::StorePanel);
    Frame();
    EXPECT_EQ(Pool(), Tables{"StorePanel"});
    EXPECT_EQ(PanelNode(UIPanel::StorePanel)->GetComponentsInChildren<StoreScrollPage>().size(), 1u);
}

TEST_F(StoreTest, AddMoneyGrantsWhenTheCoinsLandAndCloseBringsTheBeginPanelBack) {
    OpenStore();
    Store()->OnClickAddMoneyRVBtn();
    RunUntil(Now(), 1.0);
    EXPECT_EQ(GameData::PlayerMoney(), 0);
    // Counts on from the wait before, so the coins have landed by 1.5 seconds after the press, and
    // not yet at 1.0.
    RunUntil(Now(), 0.5);
    EXPECT_EQ(GameData::PlayerMoney(), 150);
    Store()->OnClickCloseBtn();
    RunUntil(Now(), 0.6);
    EXPECT_EQ(Pool(), Tables{"BeginPanel"});
}

TEST_F(StoreTest, TheInnkeeperWearsTheSavedSkinFromTheStartAndAChosenOneAtOnce) {
    GameData::UnlockSkin(1);
    // Saved before the hotel is built, so the innkeeper must pick the skin up at its start,
    // without the store ever being opened.
    GameData::SetCurSelectSkinIndex(1);
    BuildHotel();
    Frame();
    engine::Node* look = PlayerController::Instance()->GetNode()->FindChild("Look");
    ASSERT_NE(look, nullptr);
    // Reads the part's active flag at each call, so the same check serves before and after the
    // change of skin.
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
    EXPECT_FALSE(wears("Head/Mustache"));
    // A locked tile cannot be worn.
    Tap(Page()->Items()[2]->GetNode());
    EXPECT_EQ(GameData::CurSelectSkinIndex(), 0);
}

TEST_F(StoreTest, TheGameHasAtLeastTwelveSkinsNoTwoAlikeAndBadEntriesAreNamed) {
    const auto skins = SkinData::Load();
    ASSERT_GE(skins->SkinDatas().size(), 12u);
    // A look is its accessories together with its colours; a failed insert means an earlier skin
    // has the same pair.
    std::set<std::pair<std::vector<std::string>, std::vector<std::string>>> looks;
    for (const SkinAssetData& skin : skins->SkinDatas()) {
        std::vector<std::string> colors;
        for (const auto& [part, c] : skin.look.colors)
            colors.push_back(part + fmt::format("{:.2f},{:.2f},{:.2f}", c.r, c.g, c.b));
        std::vector<std::string> wear = skin.look.wear;
        // Sorted so that the same accessories listed in another order count as the same look.
        std::sort(wear.begin(), wear.end());
        EXPECT_TRUE(looks.insert({wear, colors}).second) << skin.name;
        // Told apart at a glance: a hat, hair or accessory beyond the colours, or other colours.
        EXPECT_TRUE(skin.index == 0 || !skin.look.colors.empty()) << skin.name;
    }
    EXPECT_THROW(SkinData::FromJson(nlohmann::json::parse(R"({"mSkinDatas": [{"index": 1}]})"), "f.json"),
                 engine::ContentError);
    // Caught by hand because the error's pointer is checked too: it must lead to the first
    // accessory of the first entry.
    try {
        SkinData::FromJson(nlohmann::json::parse(R"({"mSkinDatas": [{"index": 0, "wear": ["Wings"]}]})"),
                           "f.json");
        ADD_FAILURE() << "an unknown accessory passed";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.Pointer(), "/mSkinDatas/0/wear/0");
    }
}

}  // namespace
