/*
 * Turns the player's progress into integers in the runtime's store and computes the level, hotel,
 * tier and money rules on top of them. The getters hold no state: they go through the small read
 * helpers, which substitute a default or clamp a figure, while the setters write the value as
 * given. The saved level count drives the rest, since hotel, tier, piece value and prices are all
 * derived from it. Operations that touch several keys, such as a purchase or the move to the next
 * level, group their writes in one store transaction, so related keys change together.
 */
#include "game/core/game_data.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/core/kill_point.h"
#include "engine/core/log.h"
#include "engine/store/store.h"

namespace {

engine::Store& Saved() {
    return engine::Runtime::Get().GetStore();
}

int ReadInt(std::string_view rKey, int rDefault) {
    return Saved().GetInt(rKey, rDefault);
}
/// The value saved under rKey, kept within rLeast..rMost: a save edited by hand or damaged may
/// hold any 32-bit number, and the game only ever writes what it can reach. What was held in is
/// said once (a figure is read every step).
int ReadWithin(std::string_view rKey, int rDefault, int rLeast, int rMost) {
    const int saved = ReadInt(rKey, rDefault);
    // Only the returned value is clamped; the store keeps the odd one until something writes the
    // key. A PrizeProgressValue of 250 is thus read as 100 and stays 250 in the save.
    const int value = std::clamp(saved, rLeast, rMost);
    if (value != saved) {
        static std::set<std::tuple<const engine::Store*, std::string, int>> said;
        // The raw value is part of the entry, so the same key is reported again if it later holds
        // a different value out of range.
        if (said.emplace(&Saved(), std::string(rKey), saved).second)
            engine::log::Warn("The save's {} is {}, outside {}..{}: read as {}", rKey, saved, rLeast, rMost, value);
    }
    return value;
}
void WriteInt(std::string_view rKey, int rValue) {
    Saved().SetInt(rKey, rValue);
}
bool ReadBool(std::string_view rKey, bool rDefault) {
    // The default becomes 1 or 0 first, so one comparison serves both cases. It counts only when
    // the key is absent: a saved 2 reads as false even for a setting that defaults to true.
    return Saved().GetInt(rKey, rDefault ? 1 : 0) == 1;
}
void WriteBool(std::string_view rKey, bool rValue) {
    Saved().SetInt(rKey, rValue ? 1 : 0);
}

std::string SkinKey(int rIndex) {
    return "Skin" + std::to_string(rIndex);
}

// std::to_string prints an int as printf's %d does: no grouping, no locale.
std::string TeamKey(std::string_view rPrefix, int rStation, int rTeam) {
    std::string key(rPrefix);
    key += std::to_string(rStation);
    // The separator keeps the pairs apart: station 1 with team 12 gives 1_12, station 11 with team
    // 2 gives 11_2. Without it both would share one key.
    key += '_';
    key += std::to_string(rTeam);
    return key;
}

}  // namespace

int GameData::CurGameLevel() {
    return ReadWithin("GameLevel", 0, 0, kMaxLevelsDone);
}
void GameData::SetCurGameLevel(int rValue) {
    WriteInt("GameLevel", rValue);
}
int GameData::PlayerMoney() {
    return ReadWithin("PlayerMoney", 0, 0, kMaxMoney);
}
void GameData::SetPlayerMoney(int rValue) {
    WriteInt("PlayerMoney", rValue);
}
int GameData::PrizeProgressValue() {
    return ReadWithin("PrizeProgressValue", 100, 0, 100);
}
void GameData::SetPrizeProgressValue(int rValue) {
    WriteInt("PrizeProgressValue", rValue);
}
int GameData::CurSelectSkinIndex() {
    return ReadWithin("CurSelectSkinIndex", 0, 0, kMaxSkinIndex);
}
void GameData::SetCurSelectSkinIndex(int rValue) {
    WriteInt("CurSelectSkinIndex", rValue);
}
int GameData::HireLevel() {
    return ReadWithin("HireLevel", 1, 1, kMaxStaffLevel);
}
void GameData::SetHireLevel(int rValue) {
    WriteInt("HireLevel", rValue);
}
int GameData::StaminaLevel() {
    return ReadWithin("StaminaLevel", 1, 1, kMaxStaffLevel);
}
void GameData::SetStaminaLevel(int rValue) {
    WriteInt("StaminaLevel", rValue);
}
int GameData::SpeedLevel() {
    return ReadWithin("SpeedLevel", 1, 1, kMaxStaffLevel);
}
void GameData::SetSpeedLevel(int rValue) {
    WriteInt("SpeedLevel", rValue);
}
int GameData::PlayerTotalEarnMoney() {
    return ReadWithin("PlayerTotalEarnMoney", 0, 0, kMaxMoney);
}
void GameData::SetPlayerTotalEarnMoney(int rValue) {
    WriteInt("PlayerTotalEarnMoney", rValue);
}

bool GameData::VibrateIsOn() {
    return ReadBool("VibrateIsOn", true);
}
void GameData::SetVibrateIsOn(bool rValue) {
    WriteBool("VibrateIsOn", rValue);
}
bool GameData::SoundIsOn() {
    return ReadBool("SoundIsOn", true);
}
void GameData::SetSoundIsOn(bool rValue) {
    WriteBool("SoundIsOn", rValue);
}
bool GameData::IsFinishFistStep() {
    return ReadBool("IsFinishFistStep", false);
}
void GameData::SetIsFinishFistStep(bool rValue) {
    WriteBool("IsFinishFistStep", rValue);
}

void GameData::UnlockSkin(int rIndex) {
    WriteInt(SkinKey(rIndex), 1);
}
bool GameData::IsUnlock(int rIndex) {
    return rIndex == 0 || ReadInt(SkinKey(rIndex), 0) == 1;
}

bool GameData::IsBuildingUnlocked(std::string_view rName) {
    // The name is the whole store key, with no prefix added, so it must not coincide with a key
    // used for something else.
    return ReadInt(rName, 0) == 1;
}
void GameData::BuildingUnlock(std::string_view rName) {
    WriteInt(rName, 1);
}

void GameData::SetTeamBuyMoney(std::string_view rName, int rValue) {
    WriteInt(rName, rValue);
}
int GameData::GetTeamBuyMoney(std::string_view rName) {
    return ReadWithin(rName, 0, -kMaxPieceValue, kMaxMoney);
}

bool GameData::IsLevelWon() {
    return ReadBool("LevelWon", false);
}
void GameData::SetLevelWon(bool rValue) {
    WriteBool("LevelWon", rValue);
}

int GameData::HotelOfLevel(int rLevelsDone) {
    // Clamping comes before the remainder because a negative count would give a negative hotel.
    // With 7 levels done this gives hotel 1, and TierOfLevel gives tier 2.
    return std::clamp(rLevelsDone, 0, kMaxLevelsDone) % kHotelCount;
}

int GameData::TierOfLevel(int rLevelsDone) {
    return std::clamp(rLevelsDone, 0, kMaxLevelsDone) / kHotelCount;
}

std::string_view GameData::HotelName(int rHotel) {
    static constexpr std::array<std::string_view, kHotelCount> kNames = {"spa", "beach", "lodge"};
    return kNames.at(static_cast<size_t>(std::clamp(rHotel, 0, kHotelCount - 1)));
}

int GameData::HotelByName(std::string_view rName) {
    for (int i = 0; i < kHotelCount; ++i) {
        const std::string_view name = HotelName(i);
        // The lengths are compared first because std::equal is given no end for rName and would
        // read past a shorter one. Only rName is lowered, as the table is already in lower case;
        // the cast is needed because tolower is undefined for negative char values.
        if (name.size() == rName.size() &&
            std::equal(name.begin(), name.end(), rName.begin(), [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
            return i;
    }
    return -1;
}

int GameData::CurHotel() {
    engine::Store& store = Saved();
    if (store.HasKey("LevelHotel")) return ReadWithin("LevelHotel", 0, 0, kHotelCount - 1);
    // Reached only while no hotel is saved. With 4 levels done the answer is hotel 1 if the first
    // step is open, but hotel 0 once it is done.
    const int done = CurGameLevel();
    // A save from before the hotels: its level under way was begun in the one hotel there was.
    if (done > 0 && IsFinishFistStep()) return 0;
    return HotelOfLevel(done);
}

int GameData::PinLevelHotel() {
    // The hotel is fixed before the first desk is bought. Otherwise, in a save without the key and
    // with 4 levels done, that purchase would set the first-step flag and CurHotel would jump from
    // 1 to 0 in the middle of the level.
    const int hotel = CurHotel();
    if (!Saved().HasKey("LevelHotel")) WriteInt("LevelHotel", hotel);
    return hotel;
}

int GameData::CurTier() {
    return TierOfLevel(CurGameLevel());
}

int GameData::PieceValue(int rTier) {
    if (rTier <= 0) return kBasePieceValue;
    // 1.5^27 is past the cap already: higher tiers need no power worked out.
    if (rTier > 40) return kMaxPieceValue;
    // Each tier is worked out from the base, not from the rounded tier below: tier 1 is 7.5,
    // rounded to 8, and tier 2 is 11.25, rounded to 11, where 8 × 1.5 would have given 12.
    const double value = std::round(kBasePieceValue * std::pow(kTierGrowth, rTier));
    return static_cast<int>(std::min<double>(value, kMaxPieceValue));
}

int GameData::PerMoneyValue() {
    return PieceValue(CurTier());
}

int GameData::TierMoney(int rBase, int rTier) {
    // The first tier is the scene's own figures, as they stand.
    if (rBase <= 0 || rTier <= 0) return rBase;
    // Rounds up to whole pieces: a base of 12 is (12 + 4) / 5 = 3 pieces, which at tier 1 cost 3 ×
    // 8 = 24. The 64-bit type matters for the product below, which can exceed an int before the
    // cap is applied.
    const long long pieces = (static_cast<long long>(rBase) + kBasePieceValue - 1) / kBasePieceValue;
    return static_cast<int>(std::min<long long>(pieces * PieceValue(rTier), kMaxMoney));
}

int GameData::LevelPrice(int rScenePrice) {
    return TierMoney(rScenePrice, CurTier());
}

int GameData::AddMoney(int rMoney, long long rAdd) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(rMoney) + rAdd, 0, kMaxMoney));
}

int GameData::EarnPiece() {
    engine::Store& store = Saved();
    const int piece = PerMoneyValue();
    int tip = 0;
    store.Transaction([&] {
        const int total = AddMoney(PlayerTotalEarnMoney(), piece);
        store.SetInt("PlayerTotalEarnMoney", total);
        // Dividing the total by the piece value gives the pieces picked up: at tier 1, a total of
        // 72 is 9 pieces and brings nothing, 80 is 10 and brings a tip. This holds because
        // StartNextLevel removes the total in the same transaction that changes the level, so one
        // total never mixes two piece values. The return leaves only the lambda; the new total is
        // still written.
        if ((total / piece) % kTipEvery != 0) return;
        const int before = PlayerMoney();
        store.SetInt("PlayerMoney", AddMoney(before, piece));
        // Measured as a difference because the cap on money may let in less than a full piece.
        tip = PlayerMoney() - before;
    });
    return tip;
}

bool GameData::BuyStaffLevel(std::string_view rLevelKey, int rPrice) {
    engine::Store& store = Saved();
    const int money = PlayerMoney();
    // A negative price is refused because subtracting it would add money; a price of 0 is
    // accepted.
    if (rPrice < 0 || money < rPrice) return false;
    const int level = ReadWithin(rLevelKey, 1, 1, kMaxStaffLevel);
    store.Transaction([&] {
        store.SetInt("PlayerMoney", money - rPrice);
        // Marks the point between payment and goods, where stopping without the transaction would
        // leave the money gone and the level not raised.
        engine::KillPoint("StaffLevelDebited");
        store.SetInt(rLevelKey, std::min(level + 1, kMaxStaffLevel));
    });
    return true;
}

bool GameData::BuySkin(int rIndex, int rPrice) {
    engine::Store& store = Saved();
    const int money = PlayerMoney();
    // Skin 0 always counts as owned, so it can't be bought; it is worn through
    // SetCurSelectSkinIndex instead.
    if (rPrice < 0 || money < rPrice || IsUnlock(rIndex)) return false;
    store.Transaction([&] {
        store.SetInt("PlayerMoney", money - rPrice);
        engine::KillPoint("SkinDebited");
        store.SetInt(SkinKey(rIndex), 1);
        store.SetInt("CurSelectSkinIndex", rIndex);
    });
    return true;
}

bool GameData::IsLevelBuildingKey(std::string_view rKey) {
    // Each prefix that LevelData builds must be listed here, or its purchases would carry over
    // into the next hotel. The array size must equal the number of entries: an unfilled slot would
    // be an empty prefix, which every key starts with, and the whole save would count as building
    // state.
    static constexpr std::array<std::string_view, 11> kTeamFamilies = {
        "CheckArea_", "SofaArea_", "ToiletArea_",  "HotelArea_",      "CoffeeArea_", "BurgerArea_",
        "SaunaArea_", "BathArea_", "FitnessArea_", "NatatoriumArea_", "HRArea_"};
    static constexpr std::array<std::string_view, 9> kLevelKeys = {
        "CoffeeRoomArea", "HotelRoomArea",    "SecondZone",           "SecondZoneTeam", "ThirdZone",
        "ThirdZoneTeam",  "IsFinishFistStep", "PlayerTotalEarnMoney", "LevelWon"};
    for (std::string_view family : kTeamFamilies)
        if (rKey.starts_with(family)) return true;
    for (std::string_view key : kLevelKeys)
        if (rKey == key) return true;
    // The piles belong to the hotel of the level; the carried stack is the player's.
    if (rKey.starts_with("CashPile/")) return true;
    // Catches the remainders of pads outside the families above. The underscore matters:
    // PlayerMoney ends in Money without one, so the banked money survives the change of level.
    return rKey.ends_with("_Money");
}

void GameData::StartNextLevel(int rReward) {
    engine::Store& store = Saved();
    store.Transaction([&store, rReward] {
        std::vector<std::string> cleared;
        // The keys are copied out before any is deleted, so the loop does not depend on how All()
        // behaves while entries disappear.
        for (const auto& [key, value] : store.All())
            if (IsLevelBuildingKey(key)) cleared.push_back(key);
        for (const std::string& key : cleared) store.DeleteKey(key);
        if (rReward != 0) store.SetInt("PlayerMoney", AddMoney(PlayerMoney(), rReward));
        engine::KillPoint("NextLevelRewarded");
        // At the maximum the count stays put and the same hotel is played again. Otherwise 4
        // becomes 5, which is hotel 2 at tier 1. Saving the hotel here means CurHotel no longer
        // has to infer it.
        const int next = std::min(CurGameLevel() + 1, kMaxLevelsDone);
        store.SetInt("GameLevel", next);
        store.SetInt("LevelHotel", HotelOfLevel(next));
    });
}

// Changing a prefix in these builders would orphan the purchases already saved under the old one.
std::string LevelData::GetCheckData(int rCheckIndex, int rTeamIndex) {
    return TeamKey("CheckArea_", rCheckIndex, rTeamIndex);
}
std::string LevelData::GetSofaData(int rSofaIndex, int rTeamIndex) {
    return TeamKey("SofaArea_", rSofaIndex, rTeamIndex);
}
std::string LevelData::GetToiletData(int rToiletIndex, int rTeamIndex) {
    return TeamKey("ToiletArea_", rToiletIndex, rTeamIndex);
}
std::string LevelData::GetHotelData(int rRoomIndex, int rTeamIndex) {
    return TeamKey("HotelArea_", rRoomIndex, rTeamIndex);
}
std::string LevelData::GetCoffeeData(int rRoomIndex, int rTeamIndex) {
    return TeamKey("CoffeeArea_", rRoomIndex, rTeamIndex);
}
std::string LevelData::GetBurgerShopData(int rShopIndex, int rTeamIndex) {
    return TeamKey("BurgerArea_", rShopIndex, rTeamIndex);
}
std::string LevelData::GetSaunaRoomData(int rRoomIndex, int rTeamIndex) {
    return TeamKey("SaunaArea_", rRoomIndex, rTeamIndex);
}
std::string LevelData::GetBathRoomData(int rRoomIndex, int rTeamIndex) {
    return TeamKey("BathArea_", rRoomIndex, rTeamIndex);
}
std::string LevelData::GetFitnessRoomData(int rRoomIndex, int rTeamIndex) {
    return TeamKey("FitnessArea_", rRoomIndex, rTeamIndex);
}
std::string LevelData::GetNatatoriumRoomData(int rRoomIndex, int rTeamIndex) {
    return TeamKey("NatatoriumArea_", rRoomIndex, rTeamIndex);
}
// This key carries a single number, so it is built without TeamKey; the trailing underscore still
// makes it match its family in IsLevelBuildingKey.
std::string LevelData::GetHRRoomData(int rHRRoomIndex) {
    return "HRArea_" + std::to_string(rHRRoomIndex);
}
