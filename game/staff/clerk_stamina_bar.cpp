/*
 * Turns a clerk's remaining work time into a fill amount, a blended colour and a bobbing icon, all
 * worked out afresh in Update. Start looks up the clerk among the parents and stores the icon's
 * resting position before it runs the first Update. Without a clerk, Update changes nothing.
 */
#include "game/staff/clerk_stamina_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"
#include "game/staff/clerk.h"

namespace {

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ClerkStaminaBar::DeclareFields(engine::FieldList<ClerkStaminaBar>& f) {
    f.Field("fill", &ClerkStaminaBar::fill).Field("lazeIcon", &ClerkStaminaBar::lazeIcon);
}

void ClerkStaminaBar::Start() {
    mClerk = GetComponentInParent<Clerk>();
    if (lazeIcon) mIconRest = lazeIcon->LocalPosition();
    Update();
}

float ClerkStaminaBar::Share() const {
    const Clerk* clerk = mClerk.Get();
    // mStamina is 0 until the clerk sets its period, so the bar reads full then instead of
    // dividing by zero.
    if (!clerk || clerk->Stamina() <= 0) return 1.0f;
    if (clerk->curWorkState == EWorkState::Laze) return 0.0f;
    return std::clamp(clerk->RemainingWorkTime() / clerk->Stamina(), 0.0f, 1.0f);
}

void ClerkStaminaBar::Update() {
    const Clerk* clerk = mClerk.Get();
    if (!clerk) return;
    const float share = Share();
    fill->SetFloat("_Fill", share);
    // Both blends meet at kHalfColor: a share of 0.75 lies midway between half and full, 0.25
    // midway between low and half.
    fill->color = share > 0.5f ? Mix(kHalfColor, kFullColor, (share - 0.5f) * 2.0f)
                               : Mix(kLowColor, kHalfColor, share * 2.0f);
    if (!lazeIcon) return;
    const bool lazing = clerk->curWorkState == EWorkState::Laze;
    if (lazeIcon->ActiveSelf() != lazing) lazeIcon->SetActive(lazing);
    if (!lazing) return;
    const float t = static_cast<float>(engine::Runtime::Get().GetTime().time);
    // Measured from the stored rest position, not the current one, so the offsets do not add up
    // over frames.
    lazeIcon->SetLocalPosition(mIconRest + engine::Vec3(0, kBobHeight * std::sin(t * kBobPerSecond), 0));
}

ENGINE_COMPONENT(ClerkStaminaBar);
