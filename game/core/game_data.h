#pragma once
/// GameData: the player's saved progress, read from and written to the runtime's store on every
/// access (no cache): money, level, settings, staff upgrade levels, skins, total earnings, the
/// first-step flag, the bought state of every purchasable group and the partial payments into
/// purchase pads; plus four tuning fields that are not saved.
/// LevelData: builds the keys under which the facilities save the state of their purchase teams.
///
/// Flags and bools are saved as integers: 1 is true, anything else (an absent key too) is false;
/// writes store 1 or 0. Building and skin flags only ever go from 0 to 1.
#include <string>
#include <string_view>

class GameData {
public:
    GameData() = delete;

    /// Nothing reads or sets it yet.
    static inline bool IsInit = false;
    /// Levels in one cycle of the level progress bar.
    static inline int MaxGameLevel = 5;
    /// Money value of the stack the player carries now (pieces × PerMoneyValue); not saved.
    static inline int CurGameMoney = 0;
    /// Money value of one money piece.
    static inline int PerMoneyValue = 5;

    /// "GameLevel", default 0: levels completed.
    static int CurGameLevel();
    static void SetCurGameLevel(int rValue);
    /// "PlayerMoney", default 0: banked money (not the carried stack, not pad payments).
    static int PlayerMoney();
    static void SetPlayerMoney(int rValue);
    /// "PrizeProgressValue", default 100: progress toward the next prize in percent.
    static int PrizeProgressValue();
    static void SetPrizeProgressValue(int rValue);
    /// "CurSelectSkinIndex", default 0: the skin worn.
    static int CurSelectSkinIndex();
    static void SetCurSelectSkinIndex(int rValue);
    /// "HireLevel", default 1.
    static int HireLevel();
    static void SetHireLevel(int rValue);
    /// "StaminaLevel", default 1: clerk stamina upgrade level.
    static int StaminaLevel();
    static void SetStaminaLevel(int rValue);
    /// "SpeedLevel", default 1: clerk speed upgrade level.
    static int SpeedLevel();
    static void SetSpeedLevel(int rValue);
    /// "PlayerTotalEarnMoney", default 0: money value of every piece ever picked up.
    static int PlayerTotalEarnMoney();
    static void SetPlayerTotalEarnMoney(int rValue);

    /// "VibrateIsOn", default true.
    static bool VibrateIsOn();
    static void SetVibrateIsOn(bool rValue);
    /// "SoundIsOn", default true.
    static bool SoundIsOn();
    static void SetSoundIsOn(bool rValue);
    /// "IsFinishFistStep", default false: the first reception desk team is bought.
    static bool IsFinishFistStep();
    static void SetIsFinishFistStep(bool rValue);

    /// Saves skin rIndex as owned (key "Skin<index>", e.g. Skin3).
    static void UnlockSkin(int rIndex);
    /// Whether skin rIndex is owned; skin 0 always is (the store is not read for it).
    static bool IsUnlock(int rIndex);

    /// Whether the purchasable group saved under rName is bought or opened.
    static bool IsBuildingUnlocked(std::string_view rName);
    static void BuildingUnlock(std::string_view rName);

    /// Remaining price of a purchase pad; rName is the full key, "_Money" suffix included
    /// (CheckArea_0_0_Money). 0 means nothing is saved: the pad starts at its own price.
    static void SetTeamBuyMoney(std::string_view rName, int rValue);
    static int GetTeamBuyMoney(std::string_view rName);

    /// "LevelWon", default false: every purchase of this level's hotel is bought and the
    /// level-complete screen has been shown for it. Cleared when the next level starts.
    static bool IsLevelWon();
    static void SetLevelWon(bool rValue);

    /// Each level's prices are the hotel's own raised by this factor once per level completed.
    static constexpr double kLevelPriceFactor = 1.25;
    /// No price grows past this, however many levels are completed.
    static constexpr int kMaxLevelPrice = 100000000;
    /// A pad's price on the current level: rScenePrice × 1.25^CurGameLevel, rounded up to a
    /// whole number of money pieces (PerMoneyValue) and capped at kMaxLevelPrice.
    static int LevelPrice(int rScenePrice);
    static int LevelPrice(int rScenePrice, int rLevel);

    /// Whether rKey belongs to the hotel's building state of a level: a purchase team flag of
    /// any facility (CheckArea_0_0, HRArea_0, ...), a pad remainder ("..._Money"), an area or
    /// zone flag, the first-step flag, the level's total earnings or the won flag.
    static bool IsLevelBuildingKey(std::string_view rKey);
    /// Moves on to the next level, in one store transaction: rReward is added to the banked
    /// money, the level goes up by one and every building key of the level is removed (so the
    /// hotel is built up again from nothing). Money, level, skins, the worn skin, settings,
    /// staff levels and prize progress stay. A failure leaves the old level whole.
    static void StartNextLevel(int rReward = 0);
};

/// Keys of the facilities' purchase teams: "<Kind>Area_<station>_<team>", numbers in plain
/// decimal whatever the locale. The team index is the team's position in the facility's list.
class LevelData {
public:
    LevelData() = delete;

    static std::string GetCheckData(int rCheckIndex, int rTeamIndex);          // CheckArea_{0}_{1}
    static std::string GetSofaData(int rSofaIndex, int rTeamIndex);            // SofaArea_{0}_{1}
    static std::string GetToiletData(int rToiletIndex, int rTeamIndex);        // ToiletArea_{0}_{1}
    static std::string GetHotelData(int rRoomIndex, int rTeamIndex);           // HotelArea_{0}_{1}
    static std::string GetCoffeeData(int rRoomIndex, int rTeamIndex);          // CoffeeArea_{0}_{1}
    static std::string GetBurgerShopData(int rShopIndex, int rTeamIndex);      // BurgerArea_{0}_{1}
    static std::string GetSaunaRoomData(int rRoomIndex, int rTeamIndex);       // SaunaArea_{0}_{1}
    static std::string GetBathRoomData(int rRoomIndex, int rTeamIndex);        // BathArea_{0}_{1}
    static std::string GetFitnessRoomData(int rRoomIndex, int rTeamIndex);     // FitnessArea_{0}_{1}
    static std::string GetNatatoriumRoomData(int rRoomIndex, int rTeamIndex);  // NatatoriumArea_{0}_{1}
    static std::string GetHRRoomData(int rHRRoomIndex);                        // HRArea_{0}
};
