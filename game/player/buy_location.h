#pragma once
/// BuyLocation: a purchase pad on the floor. While the player stands on it (after lifting
/// the finger there), a money piece leaves the carried stack every third fixed step (0.06 s:
/// the 0.05 s interval is counted in 0.02 s steps, and a piece goes on the first step past it)
/// and flies into the pad, each taking GameData::PerMoneyValue() off the remaining price, which
/// is saved at once under the team key + "_Money". When the piece that brought the price to 0 or below lands,
/// the pad tells its facility, which buys the team.
///
/// The label and the "_Fill" of the floor sprite change only when a piece lands.
#include <string>

#include "engine/content/type_registry.h"
#include "engine/fx/renderers.h"
#include "engine/scene/component.h"

class BaseFacility;
class BuyTeam;
class Money;

class BuyLocation : public engine::Component {
public:
    /// Remaining price in money value: the full price in the scene, restored from the save.
    int Amount = 40;
    /// The full price, for the fill fraction.
    int mTargetAmount = 0;
    /// Shows Amount.
    engine::Handle<engine::TextLabel> mAmountText;
    /// The pad's floor sprite; its "_Fill" shows the fraction paid.
    engine::Handle<engine::SpriteRenderer> mSpriteRenderer;

    /// Attaches the pad to its saved key rTeamName + "_Money" and resumes a partial payment.
    void Init(const std::string& rTeamName);
    /// The saved price was paid in full but the purchase was never completed (the run ended
    /// with the last piece in flight): completes it now; nothing otherwise. The level start-up
    /// calls it before clerks are re-hired, so the stations it opens get theirs; a pad set up
    /// later does it on its first fixed step.
    void CompleteEarlierPayment();
    void StartRecharge() { mIsRecharging = true; }
    void StopRecharge() { mIsRecharging = false; }
    bool IsRecharging() const { return mIsRecharging; }
    const std::string& DataMoneyName() const { return mDataMoneyName; }

    /// Lays out a pad: takes the first label on or below the pad when none is set, shows
    /// Amount on it and makes Amount the full price.
    engine::TextLabel* EditorRefreshAmountText();

    void Start() override;
    void FixedUpdate() override;

    static constexpr float kRechargeIntervalTime = 0.05f;
    static constexpr float kFlyTime = 0.18f;
    static constexpr float kLastFlyTime = 0.15f;
    static constexpr const char* kMoneySuffix = "_Money";

    static void DeclareFields(engine::FieldList<BuyLocation>& f);

private:
    void PayOnePiece();
    void OnPieceLanded(Money* rMoney, bool rIsLast);
    /// Buys the team; one paid for in play (not finished after a restart) is celebrated.
    void CompletePurchase(bool rInPlay);
    void RefreshShow();

    bool mIsRecharging = false;
    float mRechargeIntervalTime = kRechargeIntervalTime;
    float mRechargeCountTime = 0;
    engine::Handle<BaseFacility> mBaseFacility;
    std::string mDataMoneyName;
    // The save says the price was paid in full, yet the run ended before the last piece
    // landed: the purchase is completed on the first fixed step.
    bool mPaidBeforeRestart = false;
    /// The first level's full price, as the scene has it (-1 until Init).
    int mScenePrice = -1;
};
