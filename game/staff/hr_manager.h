#pragma once
/// HRManager: the staff room's manager. It keeps copies of the three staff levels the player
/// buys in the hire panel (how many clerks are hired, stamina and speed upgrades), prices
/// the upgrades, puts newly hired clerks on the first open station without a worker, and at
/// level start re-hires the clerks of earlier runs (hire level − 1 of them).
///
/// Every clerk it hires works with the current stamina and speed levels (a longer working
/// period, a faster service); a refresh after an upgrade hands the new levels to them all.
#include <memory>
#include <string>

#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "game/core/level_manager.h"
#include "game/core/singleton_mono.h"

class Clerk;

enum class EHRAbilityType : int { Hire = 0, Stamina = 1, Speed = 2 };

ENGINE_ENUM_NAMES(EHRAbilityType, {EHRAbilityType::Hire, "Hire"}, {EHRAbilityType::Stamina, "Stamina"},
                  {EHRAbilityType::Speed, "Speed"});

class HRManager : public Singleton_Mono<HRManager>, public IStaffStartup {
public:
    /// Price of one hire, and of each upgrade level, on the first tier (the tiers above raise
    /// them as they raise a piece's worth).
    static constexpr int kHireCost = 100;
    static constexpr int kCostPerLevel = 100;
    /// Price of the upgrade from rLevel to rLevel + 1 on the level's tier: rLevel × 100 at
    /// tier 0, at most GameData::kMaxMoney.
    static int LevelCost(int rLevel);

    /// Resource path of the clerk template every hired clerk is made from.
    std::string clerkPrefab = "Prefabs/Clerk";

    /// Level start: the saved levels, then one hire for each hire level above 1.
    void Init() override;
    /// Clerks hired (hire level − 1) but not placed, because there were fewer open stations
    /// than clerks (a new level starts with its stations unbought), take the stations open now.
    void StationsChanged() override;
    /// Copies the three saved levels and hands stamina and speed to every hired clerk.
    void RefreshLevel();
    /// Price of the next purchase of rType, from the saved levels.
    int GetCost(EHRAbilityType rType) const;
    /// One new clerk on the first open station without a worker; nothing when there is none.
    /// Returns the clerk, or null.
    Clerk* HireClerk();

    int HireLevel() const { return mHireLevel; }
    int StaminaLevel() const { return mStaminaLevel; }
    int SpeedLevel() const { return mSpeedLevel; }

    void OnDestroy() override;

    static void DeclareFields(engine::FieldList<HRManager>& f);

private:
    int mHireLevel = 1;
    int mStaminaLevel = 1;
    int mSpeedLevel = 1;
    std::shared_ptr<const engine::Template> mTemplate;  // loaded on the first hire
};
