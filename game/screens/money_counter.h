#pragma once
/// MoneyCounter: a money label that counts to a new amount instead of jumping. It sits on the
/// node of the Text it drives; the first amount shows at once, every later one is counted to
/// over kCountTime (fast at first, slowing at the end). The label always reads in the short
/// form of MoneyShortText.
///
///   MoneyCounter::Show(mMoneyAmountText, GameData::PlayerMoney());   // adds the counter once
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

class MoneyCounter : public engine::Component {
public:
    /// Seconds a change of amount is counted over.
    static constexpr float kCountTime = 0.5f;

    /// Counts rText's label to rAmount (at once the first time); adds the counter to its node
    /// when it has none. Nothing for a null label.
    static void Show(engine::Text* rText, long long rAmount);
    /// Shows rAmount at once, ending any count under way.
    static void Jump(engine::Text* rText, long long rAmount);

    void SetTarget(long long rAmount);
    void SetNow(long long rAmount);
    /// The amount the label reads now, and the one it counts to.
    long long Shown() const { return mShown; }
    long long Target() const { return mTarget; }
    bool IsCounting() const { return mShown != mTarget; }

    void Update() override;

    static void DeclareFields(engine::FieldList<MoneyCounter>&) {}

private:
    void Write();

    bool mHasAmount = false;
    long long mFrom = 0, mShown = 0, mTarget = 0;
    float mElapsed = 0;
};
