#pragma once
/// ViewGameCompletePanel: the level-won screen. A timed entrance (the top banner and the money
/// counter slide in, the win banner grows), then either the prize (open it, or give it up) or
/// straight the money multiplier: a slider sweeps back and forth over zones worth ×2, ×3, ×8,
/// ×5 and ×3, a tap anywhere stops it, and the multiplier button flies coins to the money
/// counter, which counts up by the zone's amount × 20, and moves on to the next level with that
/// amount banked in the level change's one store transaction. The next button moves on with a
/// flat 20.
///
/// Entrance (seconds after the open):        prize branch            multiplier branch
///   0    banner and money slide in          .                       .
///   0.3  win banner grows                   .                       .
///   0.5                                     open-prize button       slider and multiplier button
///   0.8                                     .                       the sweep starts
///   2.5 / 2.8                               give-up button          next button
#include "engine/sequence/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/effects/money_effect_factory.h"
#include "game/ui_framework/ui_framework.h"

class ViewGameCompletePanel : public MG_Module<ViewGameCompletePanel> {
public:
    /// The flat reward of the next button, and the multiplier's unit, on the first tier.
    static constexpr int kBaseReward = 20;
    /// kBaseReward at the tier of the level just won.
    static int BaseReward();
    /// Anchored Y the banner and the money counter slide in from.
    static constexpr float kBlueTopStartY = 460.0f;
    static constexpr float kMoneyStartY = 160.0f;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kWinGrowTime = 0.2f;
    static constexpr float kGrowTime = 0.3f;
    /// From the sweep's start (or the open-prize button's) to the next (or give-up) button's.
    static constexpr float kLateButtonDelay = 2.0f;
    static constexpr int kCoinCount = 20;
    static constexpr float kCoinRadius = 200.0f;

    static void Bind(MG_Binder<ViewGameCompletePanel>& b);
    static void DeclareFields(engine::FieldList<ViewGameCompletePanel>& f) {
        f.Inherit<MG_AbstractModule>()
            .Field("mMultipleSpeed", &ViewGameCompletePanel::mMultipleSpeed)
            .LoadsTemplates([] { return std::vector<std::string>{MoneyEffectFactory::kTemplatePath}; });
    }

    void OnInitView() override;
    /// Money, prize progress, then the entrance; the view data is ignored.
    void OnOpenView(const MG_ViewDataMap& rParameters) override;
    /// While the sweep runs: a tap stops it; the caption follows the slider.
    void Update() override;

    /// The zone of the slider: 2, 3, 8, 5 or 3 from left to right.
    int GetMoneyAmount() const;
    static int MoneyAmountAt(float rValue);
    /// Takes the shown amount once, flies the coins to the counter, which counts up to the new
    /// sum, and moves on when they have landed, the amount banked with the level change.
    void OnClickMultipleRVBtn();
    /// Banks 20 and moves on.
    void OnClickNextBtn();
    /// The prize panel opens over this one.
    void OnClickOpenPrizeBtn();
    void OnClickGiveUpPrizeBtn();
    /// Hides the prize buttons and starts the multiplier part (also from the prize panel).
    void OpenMultiplePartUI();

    bool MultipleStart() const { return mMultipleStart; }
    bool IsGetMultipleMoney() const { return mIsGetMultipleMoney; }

    engine::RectTransform* mBlueTop = nullptr;
    engine::RectTransform* mMoney = nullptr;
    engine::Text* mMoneyAmountText = nullptr;
    engine::RectTransform* mWin = nullptr;
    engine::RectTransform* mPrize = nullptr;
    engine::Image* mLightBox = nullptr;
    engine::Text* mPrizePercentText = nullptr;
    engine::Slider* mMultipleBar = nullptr;
    engine::Button* mMultipleRVBtn = nullptr;
    engine::Text* mMultipleRVText = nullptr;
    engine::Button* mNextBtn = nullptr;
    engine::Button* mOpenPrizeBtn = nullptr;
    engine::Button* mGiveUpPrizeBtn = nullptr;
    /// Sweep legs per second: one leg from end to end lasts 1 / mMultipleSpeed s.
    float mMultipleSpeed = 1.0f;

private:
    engine::Sequence OpenSequence();
    engine::Sequence MultipleSequence();
    void StartSweep();
    /// Moves on (once): the next level is set up and the hotel loaded again.
    void MoveOn(int rReward);

    engine::TweenHandle mMultipleTweener;
    bool mMultipleStart = false;
    bool mIsGetMultipleMoney = false;
    bool mMovedOn = false;
};
