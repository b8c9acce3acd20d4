/*
 * Turns the saved staff levels into clerks at work and prices their upgrades. Level start and a
 * change of stations both end in the same hiring step, which takes a free station, clones the
 * clerk template under this node and hands over the cached stamina and speed levels. Those caches
 * change only in a refresh, while prices are read straight from the saved data.
 */
#include "game/staff/hr_manager.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "game/core/game_data.h"
#include "game/staff/clerk.h"

void HRManager::DeclareFields(engine::FieldList<HRManager>& f) {
    f.Inherit<Singleton_Mono<HRManager>>().Field("clerkPrefab", &HRManager::clerkPrefab).Required().Template();
}

void HRManager::Init() {
    // Must come first: the loop's bound and the levels given to each new clerk are the copies made
    // here.
    RefreshLevel();
    // The hire level is 1 plus the clerks hired; stations too few leave the rest unplaced (and
    // a hire level past the stations there are costs no more than they do).
    for (int i = 1; i < mHireLevel; ++i)
        if (!HireClerk()) break;
}

void HRManager::StationsChanged() {
    // Clamped before the cast, as a negative count would become a huge size_t. With hire level 4
    // and one clerk placed, up to two more are hired.
    const size_t hired = static_cast<size_t>(std::max(GameData::HireLevel() - 1, 0));
    size_t placed = GetNode()->GetComponentsInChildren<Clerk>(true).size();
    while (placed < hired && HireClerk()) ++placed;
}

void HRManager::RefreshLevel() {
    mHireLevel = GameData::HireLevel();
    mStaminaLevel = GameData::StaminaLevel();
    mSpeedLevel = GameData::SpeedLevel();
    for (Clerk* clerk : GetNode()->GetComponentsInChildren<Clerk>())
        clerk->SetStaffLevels(mStaminaLevel, mSpeedLevel);
}

int HRManager::LevelCost(int rLevel) {
    // Worked out in 64 bits: a high level on a high tier is clamped, never wrapped.
    const long long base = static_cast<long long>(std::max(rLevel, 1)) * kCostPerLevel;
    // The division gives back the level, at least 1: level 3 at tier 0 is 100 × (300 / 100) = 300.
    const long long price =
        static_cast<long long>(GameData::LevelPrice(kCostPerLevel)) * (base / kCostPerLevel);
    return static_cast<int>(std::min<long long>(price, GameData::kMaxMoney));
}

int HRManager::GetCost(EHRAbilityType rType) const {
    switch (rType) {
        case EHRAbilityType::Stamina:
            return LevelCost(GameData::StaminaLevel());
        case EHRAbilityType::Speed:
            return LevelCost(GameData::SpeedLevel());
        default:
            // Hiring costs the same on a tier however many clerks there are.
            return GameData::LevelPrice(kHireCost);
    }
}

Clerk* HRManager::HireClerk() {
    // Looked up before anything is loaded or cloned, so a failed hire leaves no clerk without a
    // station.
    INeedClerk* station = LevelManager::Instance()->GetANeedClerkFacility();
    if (!station) return nullptr;
    engine::Runtime& rt = engine::Runtime::Get();
    if (!mTemplate) mTemplate = rt.GetResources().Load(clerkPrefab);
    engine::Node* clerk =
        engine::InstantiateTemplate(rt.GetWorld(), rt.GetResources(), *mTemplate, GetNode());
    Clerk* hired = clerk->GetComponent<Clerk>();
    hired->SetStaffLevels(mStaminaLevel, mSpeedLevel);
    station->EnterWorkLocation(clerk);
    return hired;
}

void HRManager::OnDestroy() {
    // Pairs with the single load in HireClerk, so clerkPrefab must still hold the path used there.
    if (mTemplate) engine::Runtime::Get().GetResources().Release(clerkPrefab);
    mTemplate.reset();
}

ENGINE_COMPONENT(HRManager);
