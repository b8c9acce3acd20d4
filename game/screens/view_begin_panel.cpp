/*
 * Fills the hotel's start screen from GameData when it opens and passes its taps on to GameManager
 * and UIManager. Bind ties the template's nodes to the fields, and the other methods use those
 * fields without a null test, so binding has to come first. The switches write to GameData when
 * flipped, and the settings drop-down reads them back each time it is toggled.
 */
#include "game/screens/view_begin_panel.h"

#include <fmt/format.h>

#include <string>

#include "game/core/game_data.h"
#include "game/core/level_manager.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_progress_bar.h"
#include "game/screens/money_counter.h"
#include "game/screens/ui_button_call.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"

ENGINE_COMPONENT(ViewBeginPanel);

// OnInitView gives the start control no listener; its handler is reached by the name registered
// here, so that string and the template have to stay in step.
static const bool kViewBeginPanelCalls [[maybe_unused]] = UIButtonCall::Methods<ViewBeginPanel>(
    "ViewBeginPanel", {{"OnClickStartBtn", &ViewBeginPanel::OnClickStartBtn},
                       {"OnClickSkinBtn", &ViewBeginPanel::OnClickSkinBtn},
                       {"OnSettingBtnClick", &ViewBeginPanel::OnSettingBtnClick}});

void ViewBeginPanel::Bind(MG_Binder<ViewBeginPanel>& b) {
    MG_BIND_PATH(b, "Money/Amount", mMoneyAmountText);
    MG_BIND_PATH(b, "LevelProgressBar", mLevelProgressBar);
    MG_BIND_PATH(b, "Level/Text", LevelText);
    MG_BIND_PATH(b, "Level/Hotel", mHotelText);
    MG_BIND_PATH(b, "StartPanel", mStartPanel);
    MG_BIND_PATH(b, "ShopBtn", mShopBtn);
    MG_BIND_PATH(b, "SettingBtn", mSettingBtn);
    MG_BIND_PATH(b, "SettingBtn/Content", mSettingContent);
    MG_BIND_PATH(b, "SettingBtn/Content/BG/Vibrate", mVibrateToggle);
    MG_BIND_PATH(b, "SettingBtn/Content/BG/Sound", mSoundToggle);
    MG_BIND_PATH(b, "SettingBtn/Content/BG/GDPRBtn", mGDPRBtn);
}

void ViewBeginPanel::OnInitView() {
    mShopBtn->onClick.AddListener([this] { OnClickSkinBtn(); });
    mSettingBtn->onClick.AddListener([this] { OnSettingBtnClick(); });
    mVibrateToggle->onValueChanged.AddListener([](bool rIsOn) { GameData::SetVibrateIsOn(rIsOn); });
    mSoundToggle->onValueChanged.AddListener([](bool rIsOn) { GameData::SetSoundIsOn(rIsOn); });
}

void ViewBeginPanel::OnOpenView(const MG_ViewDataMap& rParameters) {
    // The stored level counts from 0, so level 0 reads as "Level 1".
    LevelText->text = fmt::format("Level {0}", GameData::CurGameLevel() + 1);
    const LevelManager* level = LevelManager::Instance();
    // Without a level manager the hotel caption is blank.
    mHotelText->text = level ? level->hotelTitle : std::string();
    MoneyCounter::Show(mMoneyAmountText, GameData::PlayerMoney());
    mLevelProgressBar->SetUILevelProgress();
}

void ViewBeginPanel::OnClickStartBtn() {
    GameManager::Instance()->GameStart();
}

void ViewBeginPanel::OnClickSkinBtn() {
    UIManager::Instance()->OpenViewAndCloseOther(UIPanel::StorePanel, true);
}

void ViewBeginPanel::OnSettingBtnClick() {
    // Both switches show the saved settings (the sound one too, so that a switch turned off in
    // an earlier run does not show on).
    mVibrateToggle->SetIsOn(GameData::VibrateIsOn());
    mSoundToggle->SetIsOn(GameData::SoundIsOn());
    const bool wasOpen = mSettingIsOpen;
    mSettingIsOpen = !wasOpen;
    // The old tween stops before the height is read, so a quick second tap turns the drop-down
    // round from where it is: caught at 0.4 while opening, it runs from 0.4 to 0, still over the
    // full kSettingTweenTime.
    mSettingTweener.Kill();
    engine::Node* content = mSettingContent;
    const float from = content->LocalScale().y;
    mSettingTweener = engine::Tweens().Value(
        from, wasOpen ? 0.0f : 1.0f, kSettingTweenTime,
        [content](float rY) {
            engine::Vec3 s = content->LocalScale();
            content->SetLocalScale({s.x, rY, s.z});
        },
        content);
}
