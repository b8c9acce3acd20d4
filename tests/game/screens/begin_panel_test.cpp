// The begin panel: caption, money and the five-step level bar for stored levels; the settings
// drop-down and its switches; the shop button.
#include "game/screens/level_progress_bar.h"
#include "game/screens/view_begin_panel.h"
#include "screens_fixture.h"

namespace {

class BeginPanelTest : public ScreensTest {
protected:
    ViewBeginPanel* Begin() { return Module<ViewBeginPanel>(UIPanel::BeginPanel); }
    float ContentScaleY() { return Begin()->mSettingContent->LocalScale().y; }
    /// The markers' level numbers and lit flags, as shown.
    void ExpectMarkers(int rFirst, int rLit) {
        const auto& items = Begin()->mLevelProgressBar->AllLevelItems();
        ASSERT_EQ(items.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(items[size_t(i)]->levelText->text, std::to_string(rFirst + i));
            EXPECT_EQ(items[size_t(i)]->activeImage->GetNode()->ActiveSelf(), i < rLit);
        }
    }
};

TEST_F(BeginPanelTest, CaptionMoneyAndBarFollowTheStoredLevel) {
    struct Case {
        int level, money;
        const char* caption;
        const char* moneyText;
        float fill;
        int firstMarker, lit;
    };
    const Case cases[] = {
        {0, 0, "Level 1", "0", 0.0f, 1, 1},
        {6, 250, "Level 7", "250", 0.25f, 6, 2},
        {9, 17, "Level 10", "17", 1.0f, 6, 5},
        {10, 99999, "Level 11", "99.9K", 0.0f, 11, 1},  // the short form fits the pill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        rt.GetWorld().UnloadScene();
        GameData::SetCurGameLevel(c.level);
        GameData::SetPlayerMoney(c.money);
        BuildHotel();
        // As opened, before the bar's start step: the authored markers.
        EXPECT_EQ(Begin()->LevelText->text, c.caption);
        EXPECT_EQ(Begin()->mMoneyAmountText->text, c.moneyText);
        EXPECT_FLOAT_EQ(Begin()->mLevelProgressBar->greenBar->fillAmount, c.fill);
        ExpectMarkers(c.firstMarker, c.lit);
        // After it: the markers it collected from its subtree show the same.
        Frame();
        ASSERT_TRUE(Begin()->mLevelProgressBar->HasStarted());
        ExpectMarkers(c.firstMarker, c.lit);
    }
}

TEST_F(BeginPanelTest, SettingsDropDownTweensOpenAndASecondClickTurnsItBackWhereItStands) {
    BuildHotel();
    EXPECT_EQ(ContentScaleY(), 0.0f);  // authored closed
    EXPECT_FALSE(Begin()->SettingIsOpen());
    Tap(Begin()->mSettingBtn->GetNode());
    EXPECT_TRUE(Begin()->SettingIsOpen());
    const double opened = Now();
    RunUntil(opened, 0.15);
    const float midway = ContentScaleY();
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.99f);

    Begin()->mSettingBtn->Click();  // the quick second click
    EXPECT_FALSE(Begin()->SettingIsOpen());
    Frame();
    EXPECT_LE(ContentScaleY(), midway + 0.02f);  // from where it stood, not from the end
    EXPECT_GT(ContentScaleY(), 0.1f);
    RunUntil(Now(), 0.31);
    EXPECT_EQ(ContentScaleY(), 0.0f);

    Begin()->mSettingBtn->Click();
    RunUntil(Now(), 0.31);
    EXPECT_EQ(ContentScaleY(), 1.0f);
}

TEST_F(BeginPanelTest, SwitchesStoreTheirSettingsAndShowTheSavedOnesWhenOpened) {
    // Sound turned off in an earlier run; vibration on (the default).
    GameData::SetSoundIsOn(false);
    BuildHotel();
    Begin()->mSettingBtn->Click();
    RunUntil(Now(), 0.31);
    EXPECT_TRUE(Begin()->mVibrateToggle->IsOn());
    EXPECT_FALSE(Begin()->mSoundToggle->IsOn());

    Tap(Begin()->mVibrateToggle->GetNode());
    EXPECT_FALSE(GameData::VibrateIsOn());
    Tap(Begin()->mSoundToggle->GetNode());
    EXPECT_TRUE(GameData::SoundIsOn());

    // A new begin panel (after play) shows both as saved when its drop-down opens.
    Game()->GameStart();
    Ui()->OpenViewAndCloseOther(UIPanel::BeginPanel, true);
    EXPECT_FALSE(Begin()->SettingIsOpen());
    Begin()->mSettingBtn->Click();
    EXPECT_FALSE(Begin()->mVibrateToggle->IsOn());
    EXPECT_TRUE(Begin()->mSoundToggle->IsOn());
}

TEST_F(BeginPanelTest, ShopAndStartButtons) {
    BuildHotel();
    Frame();
    Tap(Begin()->mShopBtn->GetNode());
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::BeginPanel), 0);
    EXPECT_EQ(Pool(), std::vector<std::string>{"StorePanel"});

    Ui()->OpenView(UIPanel::BeginPanel);
    Frame();
    Tap(PanelChild(UIPanel::BeginPanel, "StartPanel/PlayBtn"));
    EXPECT_EQ(Pool(), (std::vector<std::string>{"GamingPanel"}));
}

}  // namespace
