#pragma once
/// ViewBeginPanel: the first screen of the hotel. It shows the banked money, the level and the
/// five-step level bar, and offers the settings drop-down (vibration and sound switches, a
/// privacy button), the shop button and the start control (wired by the template to
/// OnClickStartBtn).
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui_framework/ui_framework.h"

class LevelProgressBar;

class ViewBeginPanel : public MG_Module<ViewBeginPanel> {
public:
    /// Seconds the settings drop-down takes to open or close.
    static constexpr float kSettingTweenTime = 0.3f;

    static void Bind(MG_Binder<ViewBeginPanel>& b);
    static void DeclareFields(engine::FieldList<ViewBeginPanel>& f) { f.Inherit<MG_AbstractModule>(); }

    /// Attaches the shop, settings and switch handlers.
    void OnInitView() override;
    /// Level caption, money and bar; the view data is ignored.
    void OnOpenView(const MG_ViewDataMap& rParameters) override;

    /// Play starts (GameManager::GameStart).
    void OnClickStartBtn();
    /// The skin store, every other panel closed.
    void OnClickSkinBtn();
    /// Opens or closes the settings drop-down, showing the saved switches.
    void OnSettingBtnClick();

    bool SettingIsOpen() const { return mSettingIsOpen; }

    engine::Text* mMoneyAmountText = nullptr;
    LevelProgressBar* mLevelProgressBar = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* mHotelText = nullptr;
    engine::Image* mStartPanel = nullptr;
    engine::Button* mShopBtn = nullptr;
    engine::Button* mSettingBtn = nullptr;
    engine::Node* mSettingContent = nullptr;
    engine::Toggle* mVibrateToggle = nullptr;
    engine::Toggle* mSoundToggle = nullptr;
    engine::Button* mGDPRBtn = nullptr;

private:
    bool mSettingIsOpen = false;
    engine::TweenHandle mSettingTweener;
};
