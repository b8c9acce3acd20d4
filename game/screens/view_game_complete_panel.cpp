/*
 * Runs the level-won screen with timed sequences and a per-frame check. OpenSequence plays the
 * entrance and picks the prize or the multiplier branch; giving up the prize leads into the
 * multiplier through OpenMultiplePartUI. StartSweep sets mMultipleStart, which lets Update follow
 * the slider until a tap clears it. The multiplier button and the next button both end in MoveOn,
 * which lets one call through, so the level is paid for and left once.
 */
#include "game/screens/view_game_complete_panel.h"

#include <fmt/format.h>

#include "engine/app/runtime.h"
#include "engine/core/kill_point.h"
#include "game/core/game_data.h"
#include "game/effects/money_effect_factory.h"
#include "game/core/money_text.h"
#include "game/effects/money_reward_effect.h"
#include "game/screens/game_manager.h"
#include "game/screens/money_counter.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"

ENGINE_COMPONENT(ViewGameCompletePanel);

namespace {

/// Slides a UI node's anchored Y from rFromY back to where it is, over rTime.
void SlideInY(engine::RectTransform* rRect, float rFromY, float rTime) {
    // The resting place is read before the node is moved to its start, since the tween has to end
    // there. A second call during a slide would take the halfway position for home.
    const engine::Vec2 home = rRect->anchoredPosition;
    rRect->anchoredPosition = {home.x, rFromY};
    engine::Tweens().Value(
        rFromY, home.y, rTime, [rRect](float rY) { rRect->anchoredPosition.y = rY; }, rRect->GetNode());
}

// Scale 0 hides a part while its node stays active; Grow later brings it to full size.
void Collapse(engine::Component* rPart) {
    rPart->GetNode()->SetLocalScale(engine::Vec3(0.0f));
}

// The handle is returned so that a caller can add an ease to the tween.
engine::TweenHandle Grow(engine::Component* rPart, float rTime) {
    return engine::Tweens().Scale(rPart->GetNode(), 1.0f, rTime);
}

}  // namespace

void ViewGameCompletePanel::Bind(MG_Binder<ViewGameCompletePanel>& b) {
    MG_BIND_PATH(b, "BlueTop", mBlueTop);
    // This node slides in during the entrance and is also where the reward coins fly to.
    MG_BIND_PATH(b, "Money", mMoney);
    MG_BIND_PATH(b, "Money/Amount", mMoneyAmountText);
    MG_BIND_PATH(b, "Win", mWin);
    MG_BIND_PATH(b, "Prize", mPrize);
    MG_BIND_PATH(b, "Prize/LightBox", mLightBox);
    MG_BIND_PATH(b, "Prize/PercentText", mPrizePercentText);
    MG_BIND_PATH(b, "MultipleBar", mMultipleBar);
    MG_BIND_PATH(b, "MultipleRVBtn", mMultipleRVBtn);
    MG_BIND_PATH(b, "MultipleRVBtn/Text", mMultipleRVText);
    MG_BIND_PATH(b, "NextBtn", mNextBtn);
    MG_BIND_PATH(b, "OpenPrizeBtn", mOpenPrizeBtn);
    MG_BIND_PATH(b, "GiveUpPrizeBtn", mGiveUpPrizeBtn);
}

void ViewGameCompletePanel::OnInitView() {
    mMultipleRVBtn->onClick.AddListener([this] { OnClickMultipleRVBtn(); });
    mNextBtn->onClick.AddListener([this] { OnClickNextBtn(); });
    mOpenPrizeBtn->onClick.AddListener([this] { OnClickOpenPrizeBtn(); });
    mGiveUpPrizeBtn->onClick.AddListener([this] { OnClickGiveUpPrizeBtn(); });
}

void ViewGameCompletePanel::OnOpenView(const MG_ViewDataMap& rParameters) {
    MoneyCounter::Show(mMoneyAmountText, GameData::PlayerMoney());
    // Drawn before the entrance runs, because the prize branch sets the progress back to 0; a full
    // bar therefore still reads 100% beside the prize buttons. A progress of 40 fills 0.4 of the
    // light box.
    const int prize = GameData::PrizeProgressValue();
    mLightBox->fillAmount = static_cast<float>(prize) / 100.0f;
    mPrizePercentText->text = fmt::format("{0}%", prize);
    StartSequence(OpenSequence());
}

engine::Sequence ViewGameCompletePanel::OpenSequence() {
    // All the parts that grow later are collapsed ahead of the first wait, so none stands at full
    // size while the banner slides in.
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             mWin, mPrize, mMultipleBar, mMultipleRVBtn, mNextBtn, mOpenPrizeBtn, mGiveUpPrizeBtn})
        Collapse(part);
    SlideInY(mBlueTop, kBlueTopStartY, kSlideTime);
    SlideInY(mMoney, kMoneyStartY, kSlideTime);
    co_await engine::Wait{kSlideTime};
    Grow(mWin, kWinGrowTime);
    co_await engine::Wait{kWinGrowTime};
    if (GameData::PrizeProgressValue() >= 100) {
        mOpenPrizeBtn->GetNode()->SetActive(true);
        mGiveUpPrizeBtn->GetNode()->SetActive(true);
        // The progress starts over as soon as the prize is offered, whether the player then opens
        // it or gives it up.
        GameData::SetPrizeProgressValue(0);
        Grow(mOpenPrizeBtn, kGrowTime).SetEase(engine::Ease::OutBack);
        co_await engine::Wait{kLateButtonDelay};
        Grow(mGiveUpPrizeBtn, kGrowTime);
    } else {
        Grow(mMultipleBar, kGrowTime);
        Grow(mMultipleRVBtn, kGrowTime).SetEase(engine::Ease::OutBack);
        co_await engine::Wait{kGrowTime};
        // The sweep waits until the slider has finished growing.
        StartSweep();
        co_await engine::Wait{kLateButtonDelay};
        Grow(mNextBtn, kGrowTime);
    }
}

void ViewGameCompletePanel::OpenMultiplePartUI() {
    mOpenPrizeBtn->GetNode()->SetActive(false);
    mGiveUpPrizeBtn->GetNode()->SetActive(false);
    StartSequence(MultipleSequence());
}

// The same steps and delays as the multiplier branch of OpenSequence, without the slides and the
// win banner; a change of timing belongs in both.
engine::Sequence ViewGameCompletePanel::MultipleSequence() {
    Grow(mMultipleBar, kGrowTime);
    Grow(mMultipleRVBtn, kGrowTime).SetEase(engine::Ease::OutBack);
    co_await engine::Wait{kGrowTime};
    StartSweep();
    co_await engine::Wait{kLateButtonDelay};
    Grow(mNextBtn, kGrowTime);
}

void ViewGameCompletePanel::StartSweep() {
    mMultipleStart = true;
    engine::Slider* bar = mMultipleBar;
    // A speed of 2 gives legs of 0.5 s; zero or a negative speed falls back to 1 s instead of
    // dividing by it.
    const float leg = mMultipleSpeed > 0 ? 1.0f / mMultipleSpeed : 1.0f;
    mMultipleTweener =
        engine::Tweens()
            .Value(
                bar->Value(), 1.0f, leg, [bar](float rV) { bar->SetValue(rV); }, bar->GetNode())
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    mMultipleRVText->text = "+" + MoneyShortText(static_cast<long long>(GetMoneyAmount()) * BaseReward());
}

void ViewGameCompletePanel::Update() {
    if (!mMultipleStart) return;
    if (engine::GetInput().PointerDown()) {
        mMultipleTweener.Kill();
        mMultipleStart = false;
    }
    // Also runs in the frame of the tap that stops the sweep, so the caption is left showing the
    // zone where the slider stands.
    mMultipleRVText->text = "+" + MoneyShortText(static_cast<long long>(GetMoneyAmount()) * BaseReward());
}

int ViewGameCompletePanel::MoneyAmountAt(float rValue) {
    if (rValue < 0.265f) return 2;
    if (rValue < 0.43f) return 3;
    if (rValue < 0.595f) return 8;
    if (rValue < 0.8f) return 5;
    return 3;
}

int ViewGameCompletePanel::GetMoneyAmount() const {
    return MoneyAmountAt(mMultipleBar->Value());
}

void ViewGameCompletePanel::OnClickMultipleRVBtn() {
    // The first flag turns away a second tap while the coins fly, the other a tap after the next
    // button has already moved on.
    if (mIsGetMultipleMoney || mMovedOn) return;
    mIsGetMultipleMoney = true;
    // The tap that pressed the button may be the one that stopped the sweep this frame.
    if (mMultipleStart) {
        mMultipleTweener.Kill();
        mMultipleStart = false;
    }
    // Widened before the multiplication, so the product is not limited to the range of int.
    const long long reward = static_cast<long long>(GetMoneyAmount()) * BaseReward();
    mMultipleRVText->text = "+" + MoneyShortText(reward);
    // The counter counts up to the new sum now; the save banks it when the coins have landed,
    // in the one transaction that moves the level on (a game stopped while they fly moves on
    // at its next start with the flat reward, never with both).
    MoneyCounter::Show(mMoneyAmountText, GameData::AddMoney(GameData::PlayerMoney(), reward));
    engine::KillPoint("MultiplierCoinsFlying");
    // The handle is tested when the coins land, because the panel may have been destroyed while
    // they flew.
    auto done = [self = engine::Handle<ViewGameCompletePanel>(this), add = GameData::AddMoney(0, reward)] {
        if (self) self->MoveOn(add);
    };
    MoneyRewardEffect* coins = MoneyEffectFactory::GetCoinRewardEffect(GetNode()->Parent());
    // Without a coin effect the level moves on at once. mIsGetMultipleMoney already blocks both
    // buttons, so waiting for a landing that never comes would leave the player stuck here.
    if (!coins) {
        done();
        return;
    }
    coins->Init(MoneyRewardEffect::UiWorldPosition(mMultipleRVBtn->GetNode()),
                MoneyRewardEffect::UiWorldPosition(mMoney->GetNode()), kCoinCount, kCoinRadius, done);
}

void ViewGameCompletePanel::OnClickNextBtn() {
    // Once the multiplier's coins are flying the level moves on with them.
    if (mIsGetMultipleMoney) return;
    MoveOn(BaseReward());
}

int ViewGameCompletePanel::BaseReward() {
    return GameData::LevelPrice(kBaseReward);
}

void ViewGameCompletePanel::MoveOn(int rReward) {
    // A second call would bank another reward and skip a level. The flag is not cleared again, so
    // one panel instance serves one level change.
    if (mMovedOn) return;
    mMovedOn = true;
    GameManager::Instance()->MoveToNextLevel(rReward);
}

void ViewGameCompletePanel::OnClickOpenPrizeBtn() {
    // OpenView leaves this panel open beneath the prize, so that the multiplier part can still
    // follow on it.
    UIManager::Instance()->OpenView(UIPanel::PrizePanel, true);
}

void ViewGameCompletePanel::OnClickGiveUpPrizeBtn() {
    OpenMultiplePartUI();
}
