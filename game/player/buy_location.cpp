/*
 * Lets the player pay for a purchase piece by piece on a pad. While recharging, FixedUpdate takes
 * a piece from the backpack at each interval, lowers and saves the remainder, and sends the piece
 * flying; the landing callback refreshes the label, and the last one completes the purchase.
 * Payment therefore runs ahead of the purchase, and Init and CompleteEarlierPayment close that gap
 * after a restart.
 */
#include "game/player/buy_location.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/core/kill_point.h"
#include "engine/fx/sound.h"
#include "engine/store/store.h"
#include "game/core/game_data.h"
#include "game/core/level_manager.h"
#include "game/core/money_text.h"
#include "game/effects/floating_numbers.h"
#include "game/effects/purchase_celebration.h"
#include "game/facilities/base_facility.h"
#include "game/player/backpack.h"
#include "game/player/buy_team.h"
#include "game/player/fly_manager.h"
#include "game/player/money.h"
#include "game/player/player_controller.h"

void BuyLocation::DeclareFields(engine::FieldList<BuyLocation>& f) {
    f.Field("Amount", &BuyLocation::Amount).Above(0)
        .Field("mTargetAmount", &BuyLocation::mTargetAmount)
        .Field("mAmountText", &BuyLocation::mAmountText)
        .Field("mSpriteRenderer", &BuyLocation::mSpriteRenderer);
}

void BuyLocation::Start() {
    mBaseFacility = GetComponentInParent<BaseFacility>();
}

void BuyLocation::Init(const std::string& rTeamName) {
    mDataMoneyName = rTeamName + kMoneySuffix;
    BuyTeam::TouchStage();
    // The scene holds the first tier's prices; the tiers above raise them.
    if (mScenePrice < 0) mScenePrice = mTargetAmount > 0 ? mTargetAmount : Amount;
    const int levelPrice = GameData::LevelPrice(mScenePrice);
    if (levelPrice != mScenePrice) {
        mTargetAmount = Amount = levelPrice;
        RefreshShow();
    }
    engine::Store& store = engine::Runtime::Get().GetStore();
    // A stored remainder of zero or less means the last piece was paid. HasKey tells that apart
    // from a pad with no saved entry.
    mPaidBeforeRestart = store.HasKey(mDataMoneyName) && store.GetInt(mDataMoneyName) <= 0;

    const int saved = GameData::GetTeamBuyMoney(mDataMoneyName);
    if (saved == 0) return;  // nothing saved: the scene's price, label and fill stay
    // A remainder above the price was saved under dearer prices (a save from before the tiers).
    Amount = std::min(saved, levelPrice);
    RefreshShow();
}

void BuyLocation::CompleteEarlierPayment() {
    if (!mPaidBeforeRestart) return;
    // Cleared first so this is tried once; the team check then skips a purchase that has already
    // been restored.
    mPaidBeforeRestart = false;
    BuyTeam* team = GetComponentInParent<BuyTeam>();
    if (team && !team->IsBought()) CompletePurchase(false);
}

void BuyLocation::FixedUpdate() {
    // Runs ahead of the recharging test, so a pad paid earlier completes without the player
    // standing on it.
    CompleteEarlierPayment();

    if (!mIsRecharging) return;
    mRechargeCountTime += engine::Time::kFixedDeltaTime;
    if (!(mRechargeCountTime > mRechargeIntervalTime)) return;
    mRechargeCountTime = 0;
    PayOnePiece();
}

void BuyLocation::PayOnePiece() {
    Backpack* backpack = PlayerController::Instance()->GetBackpack();
    if (backpack->moneyAmount() == 0) return;
    if (Amount <= 0) return;  // paid; the last piece is still flying

    Money* money = backpack->RemoveMoney();
    // Charged at take-off, so the next interval sees the new remainder even while pieces fly. With
    // 25 left and pieces worth 10 it goes 15, 5, -5, and the third piece is the last.
    Amount -= GameData::PerMoneyValue();
    FloatingNumbers::Show(GetNode(), -GameData::PerMoneyValue());
    // Saved before the flight begins: if the game ends before the piece lands, the payment is kept
    // and Init finds it.
    GameData::SetTeamBuyMoney(mDataMoneyName, Amount);
    engine::KillPoint("PadPiecePaid");

    const bool isLast = Amount <= 0;
    const engine::Vec3 from = money->GetNode()->Position();
    // The callback holds handles because the pad or the piece may be gone by landing time; without
    // the pad nothing is run.
    FlyManager::Instance()->AddFlyObj(
        money->GetNode(), from, from + engine::Vec3(0, 1, 0), GetNode()->Position(),
        isLast ? kLastFlyTime : kFlyTime,
        [self = engine::Handle<BuyLocation>(this), piece = engine::Handle<Money>(money), isLast] {
            if (self) self->OnPieceLanded(piece, isLast);
        });
}

void BuyLocation::OnPieceLanded(Money* rMoney, bool rIsLast) {
    engine::PlaySound(rIsLast ? "purchase" : "pay");
    // Shows the current Amount, which may already include later pieces still in the air.
    RefreshShow();
    MoneyPool::Instance()->RecoveryInstance(rMoney);
    if (rIsLast) CompletePurchase(true);
}

void BuyLocation::CompletePurchase(bool rInPlay) {
    // At the level start-up this may come before the pad's own start.
    if (!mBaseFacility) mBaseFacility = GetComponentInParent<BaseFacility>();
    BuyTeam* team = GetComponentInParent<BuyTeam>();
    mBaseFacility->BuyFacility(team);
    if (!rInPlay) return;  // at the start-up the staff is placed after every purchase is restored
    PurchaseCelebration::Play(team, GetNode()->Position());
    for (IStaffStartup* staff : GetWorld()->FindAll<IStaffStartup>()) staff->StationsChanged();
}

void BuyLocation::RefreshShow() {
    // The price test also keeps the division below from dividing by zero. With 50 left of 200 the
    // fill is 0.75.
    if (!mAmountText || !mSpriteRenderer || mTargetAmount <= 0) return;
    mAmountText->text = MoneyShortText(Amount);
    mSpriteRenderer->SetFloat("_Fill", 1.0f - static_cast<float>(Amount) / static_cast<float>(mTargetAmount));
}

engine::TextLabel* BuyLocation::EditorRefreshAmountText() {
    if (!mAmountText) mAmountText = GetNode()->GetComponentInChildren<engine::TextLabel>(true);
    mAmountText->text = std::to_string(Amount);
    // The current amount becomes the full price, so the fill counts from empty again.
    mTargetAmount = Amount;
    return mAmountText.Get();
}

ENGINE_COMPONENT(BuyLocation);
