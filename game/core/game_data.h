#pragma once
/// GameData: the player's saved progress, read from and written to the runtime's store on every
/// access (no cache): money, level, settings, staff upgrade levels, skins, total earnings, the
/// first-step flag, the bought state of every purchasable group and the partial payments into
/// purchase pads; plus four tuning fields that are not saved.
/// LevelData: builds the keys under which the facilities save the state of their purchase teams.
///
/// Flags and bools are saved as integers: 1 is true, anything else (an absent key too) is false;
/// writes store 1 or 0. Building and skin flags only ever go from 0 to 1. Every figure is read
/// within what the game can reach (a value outside is logged once and read as the nearest
/// bound), and money taken and what it buys are written in one store transaction.
#include <string>
#include <string_view>

class GameData {
public:
    GameData() = delete;

    /// Nothing reads or sets it yet.
    static inline bool IsInit = false;
    /// Levels in one cycle of the level progress bar.
    static inline int MaxGameLevel = 5;
    /// Money value of the stack the player carries now (pieces × PerMoneyValue()); not saved.
    static inline int CurGameMoney = 0;
    /// Money value of one money piece on the first tier; the tiers above raise it.
    static constexpr int kBasePieceValue = 5;
    /// Money value of one money piece on the level under way: PieceValue(CurTier()).
    static int PerMoneyValue();

    /// "GameLevel", default 0: levels completed, read within 0..kMaxLevelsDone.
    static int CurGameLevel();
    static void SetCurGameLevel(int rValue);
    /// "PlayerMoney", default 0: banked money (not the carried stack, not pad payments), read
    /// within 0..kMaxMoney.
    static int PlayerMoney();
    static void SetPlayerMoney(int rValue);
    /// "PrizeProgressValue", default 100: progress toward the next prize in percent, read
    /// within 0..100.
    static int PrizeProgressValue();
    static void SetPrizeProgressValue(int rValue);
    /// Skin indexes past this are read as this (no skin list is longer).
    static constexpr int kMaxSkinIndex = 9999;
    /// "CurSelectSkinIndex", default 0: the skin worn, read within 0..kMaxSkinIndex.
    static int CurSelectSkinIndex();
    static void SetCurSelectSkinIndex(int rValue);
    /// Staff levels past this are read as this (a damaged save).
    static constexpr int kMaxStaffLevel = 100000;
    /// "HireLevel", default 1; the three staff levels are read within 1..kMaxStaffLevel.
    static int HireLevel();
    static void SetHireLevel(int rValue);
    /// "StaminaLevel", default 1: clerk stamina upgrade level.
    static int StaminaLevel();
    static void SetStaminaLevel(int rValue);
    /// "SpeedLevel", default 1: clerk speed upgrade level.
    static int SpeedLevel();
    static void SetSpeedLevel(int rValue);
    /// "PlayerTotalEarnMoney", default 0: money value of the pieces picked up on the level,
    /// read within 0..kMaxMoney.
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
    /// (CheckArea_0_0_Money). 0 means nothing is saved: the pad starts at its own price; below 0
    /// the last piece paid more than was left (read within -kMaxPieceValue..kMaxMoney).
    static void SetTeamBuyMoney(std::string_view rName, int rValue);
    static int GetTeamBuyMoney(std::string_view rName);

    /// "LevelWon", default false: every purchase of this level's hotel is bought and the
    /// level-complete screen has been shown for it. Cleared when the next level starts.
    static bool IsLevelWon();
    static void SetLevelWon(bool rValue);

    // --- The hotels and the tiers ------------------------------------------------------------
    // Level L (1-based, so GameLevel + 1) plays hotel (L - 1) mod kHotelCount at tier
    // (L - 1) div kHotelCount. A tier scales every figure of the economy together: what a piece
    // is worth, every price, the thresholds that open rooms and the rewards. Guests pay the same
    // number of pieces and pads cost the same number of pieces at every tier, so a level takes
    // about as long at tier 100 as at tier 0, and the starting pile always pays the first desk.

    /// Hotels in the cycle of levels.
    static constexpr int kHotelCount = 3;
    /// Levels past this many are read as this many (a damaged or hand-made save): the tier and
    /// the hotel stay defined, and every figure stays within 32 bits.
    static constexpr int kMaxLevelsDone = 1000000000;
    /// A tier's piece is worth kTierGrowth times the last one's, rounded to a whole number...
    static constexpr double kTierGrowth = 1.5;
    /// ...and never more than this: from tier 23 on the figures stop growing, so that a whole
    /// level's takings (some 10,000 pieces) stay far below 2^31.
    static constexpr int kMaxPieceValue = 50000;
    /// No saved or shown sum of money grows past this (banked money, a reward, a price).
    static constexpr int kMaxMoney = 2000000000;

    /// "LevelHotel": the hotel the level under way plays, 0 to kHotelCount - 1. Written when
    /// a level starts; a save without it (made before there were several hotels) plays
    /// HotelOfLevel(GameLevel), except that a level already under way in such a save goes on
    /// in the hotel it was begun in, hotel 0.
    static int CurHotel();
    /// Saves CurHotel() as "LevelHotel" when the save names none yet, so that the level goes
    /// on in the hotel it began in whatever is bought there; returns it. The game's start
    /// calls it before it loads the hotel.
    static int PinLevelHotel();
    /// The tier of the level under way: TierOfLevel(GameLevel).
    static int CurTier();
    /// The hotel's short name ("spa", "beach", "lodge"), as --state and the tools write it.
    static std::string_view HotelName(int rHotel);
    /// The hotel of that short name (any case), or -1.
    static int HotelByName(std::string_view rName);
    /// The build index of the hotel's scene (scene 0 is the start scene).
    static int HotelScene(int rHotel) { return 1 + rHotel; }
    /// The hotel and the tier of the level after rLevelsDone completed levels.
    static int HotelOfLevel(int rLevelsDone);
    static int TierOfLevel(int rLevelsDone);
    /// Money value of one piece at rTier: round(5 × 1.5^tier), at most kMaxPieceValue.
    static int PieceValue(int rTier);
    /// A figure of the first tier (a price, a threshold, a reward) at rTier: on tier 0 rBase
    /// itself, above it rBase in whole pieces of the first tier (rounded up), each worth
    /// PieceValue(rTier); at most kMaxMoney.
    static int TierMoney(int rBase, int rTier);
    /// TierMoney at the tier of the level under way.
    static int LevelPrice(int rScenePrice);
    /// rMoney + rAdd computed in 64 bits and kept within 0..kMaxMoney.
    static int AddMoney(int rMoney, long long rAdd);

    /// Every kTipEvery-th piece the innkeeper picks up on a level brings a tip of one piece's
    /// worth into the banked money: the staff room's upgrades are paid from it.
    static constexpr int kTipEvery = 10;
    /// A piece picked up: its worth goes to the level's total earnings and, on every
    /// kTipEvery-th piece, a tip to the banked money, in one store transaction. Returns the
    /// tip banked (0 on the other pieces).
    static int EarnPiece();
    /// Takes rPrice from the banked money and raises the staff level saved under rLevelKey
    /// by one, in one store transaction; false (and nothing changed) when the money is short.
    static bool BuyStaffLevel(std::string_view rLevelKey, int rPrice);
    /// Takes rPrice from the banked money, saves skin rIndex as owned and wears it, in one store
    /// transaction; false (and nothing changed) when the money is short or the skin owned.
    static bool BuySkin(int rIndex, int rPrice);

    /// Whether rKey belongs to the hotel's building state of a level: a purchase team flag of
    /// any facility (CheckArea_0_0, HRArea_0, ...), a pad remainder ("..._Money"), an area or
    /// zone flag, the first-step flag, the level's total earnings, the won flag or what a cash
    /// pile of the hotel holds ("CashPile/...").
    static bool IsLevelBuildingKey(std::string_view rKey);
    /// Moves on to the next level, in one store transaction: rReward is added to the banked
    /// money, the level goes up by one, "LevelHotel" names the next level's hotel and every
    /// building key of the level is removed (so the next hotel is built up from nothing). Money, level, skins, the worn skin, settings,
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
