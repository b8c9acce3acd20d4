/*
 * Animates a money label from the amount it reads to a new one. Show and Jump find or add the
 * counter on the label's node; SetTarget starts a count, Update advances it each frame, and Write
 * puts the text out.
 */
#include "game/screens/money_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"
#include "engine/scene/node.h"
#include "game/core/money_text.h"

ENGINE_COMPONENT(MoneyCounter);

void MoneyCounter::Show(engine::Text* rText, long long rAmount) {
    if (!rText) return;
    MoneyCounter* counter = rText->GetNode()->GetComponent<MoneyCounter>();
    if (!counter) counter = rText->GetNode()->AddComponent<MoneyCounter>();
    counter->SetTarget(rAmount);
}

void MoneyCounter::Jump(engine::Text* rText, long long rAmount) {
    if (!rText) return;
    MoneyCounter* counter = rText->GetNode()->GetComponent<MoneyCounter>();
    if (!counter) counter = rText->GetNode()->AddComponent<MoneyCounter>();
    counter->SetNow(rAmount);
}

void MoneyCounter::SetTarget(long long rAmount) {
    if (!mHasAmount) {
        SetNow(rAmount);
        return;
    }
    if (rAmount == mTarget) return;
    // Starts from the number on screen, so a new amount in the middle of a count causes no jump.
    mFrom = mShown;
    mTarget = rAmount;
    mElapsed = 0;
}

void MoneyCounter::SetNow(long long rAmount) {
    mHasAmount = true;
    mFrom = mShown = mTarget = rAmount;
    mElapsed = 0;
    Write();
}

void MoneyCounter::Update() {
    if (mShown == mTarget) return;
    mElapsed += engine::Runtime::Get().GetTime().deltaTime;
    const float t = std::clamp(mElapsed / kCountTime, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad: the count slows as it lands
    // From 100 to 200 after 0.25 s, t is 0.5 and eased 0.75, so the label reads 175. At the end
    // the target itself is taken, so rounding cannot leave the count short.
    mShown = t >= 1.0f
                 ? mTarget
                 : mFrom + static_cast<long long>(std::llround(static_cast<double>(mTarget - mFrom) * eased));
    Write();
}

void MoneyCounter::Write() {
    if (auto* text = GetNode()->GetComponent<engine::Text>()) text->text = MoneyShortText(mShown);
}
