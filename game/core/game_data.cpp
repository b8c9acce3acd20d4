#include "game/core/game_data.h"

#include "engine/app/runtime.h"
#include "engine/store/store.h"

namespace {

engine::Store& Saved() {
    return engine::Runtime::Get().GetStore();
}

int ReadInt(std::string_view rKey, int rDefault) {
    return Saved().GetInt(rKey, rDefault);
}
void WriteInt(std::string_view rKey, int rValue) {
    Saved().SetInt(rKey, rValue);
}
bool ReadBool(std::string_view rKey, bool rDefault) {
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
    key += '_';
    key += std::to_string(rTeam);
    return key;
}

}  // namespace

int GameData::CurGameLevel() {
    return ReadInt("GameLevel", 0);
}
void GameData::SetCurGameLevel(int rValue) {
    WriteInt("GameLevel", rValue);
}
int GameData::PlayerMoney() {
    return ReadInt("PlayerMoney", 0);
}
void GameData::SetPlayerMoney(int rValue) {
    WriteInt("PlayerMoney", rValue);
}
int GameData::PrizeProgressValue() {
    return ReadInt("PrizeProgressValue", 100);
}
void GameData::SetPrizeProgressValue(int rValue) {
    WriteInt("PrizeProgressValue", rValue);
}
int GameData::CurSelectSkinIndex() {
    return ReadInt("CurSelectSkinIndex", 0);
}
void GameData::SetCurSelectSkinIndex(int rValue) {
    WriteInt("CurSelectSkinIndex", rValue);
}
int GameData::HireLevel() {
    return ReadInt("HireLevel", 1);
}
void GameData::SetHireLevel(int rValue) {
    WriteInt("HireLevel", rValue);
}
int GameData::StaminaLevel() {
    return ReadInt("StaminaLevel", 1);
}
void GameData::SetStaminaLevel(int rValue) {
    WriteInt("StaminaLevel", rValue);
}
int GameData::SpeedLevel() {
    return ReadInt("SpeedLevel", 1);
}
void GameData::SetSpeedLevel(int rValue) {
    WriteInt("SpeedLevel", rValue);
}
int GameData::PlayerTotalEarnMoney() {
    return ReadInt("PlayerTotalEarnMoney", 0);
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
    return ReadInt(rName, 0) == 1;
}
void GameData::BuildingUnlock(std::string_view rName) {
    WriteInt(rName, 1);
}

void GameData::SetTeamBuyMoney(std::string_view rName, int rValue) {
    WriteInt(rName, rValue);
}
int GameData::GetTeamBuyMoney(std::string_view rName) {
    return ReadInt(rName, 0);
}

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
std::string LevelData::GetHRRoomData(int rHRRoomIndex) {
    return "HRArea_" + std::to_string(rHRRoomIndex);
}
