/*
 * Checks the saved figures of the game by going round them: a test writes through GameData and
 * looks in the store, or writes to the store and reads through GameData. GameData's functions are
 * static and take no store, so each fixture hands its own MemoryStore to a Runtime, and both sides
 * then see the same keys. The tables cover defaults, bounds, on/off flags and keys built from
 * indices, and the last tests cover money that is earned or spent. The key names are part of what
 * is checked, since a changed name would lose the figure in existing saves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/core/game_data.h"

namespace {

/// A runtime whose store is a fresh MemoryStore.
class GameDataTest : public testing::Test {
protected:
    // GameData finds its store through the runtime, so this must come before any read or write in
    // a test.
    GameDataTest() { mRuntime.SetStore(&mStore); }

    // Declared before the runtime, which is given a pointer to it: members are destroyed in
    // reverse order, so the store outlives the runtime.
    engine::MemoryStore mStore;
    engine::Runtime mRuntime;
};

struct DefaultCase {
    const char* name;
    std::function<int()> read;  // bools read as 0 or 1
    int expected;
};

}  // namespace

// The expected values are what a new player starts with. Most are 0, but staff levels start at 1,
// vibration and sound start on, and skin 0 is owned.
TEST_F(GameDataTest, FreshStoreGivesTheDefaultsAndReadingWritesNothing) {
    const DefaultCase cases[] = {
        {"CurGameLevel", [] { return GameData::CurGameLevel(); }, 0},
        {"PlayerMoney", [] { return GameData::PlayerMoney(); }, 0},
        {"PrizeProgressValue", [] { return GameData::PrizeProgressValue(); }, 100},
        {"CurSelectSkinIndex", [] { return GameData::CurSelectSkinIndex(); }, 0},
        {"HireLevel", [] { return GameData::HireLevel(); }, 1},
        {"StaminaLevel", [] { return GameData::StaminaLevel(); }, 1},
        {"SpeedLevel", [] { return GameData::SpeedLevel(); }, 1},
        {"PlayerTotalEarnMoney", [] { return GameData::PlayerTotalEarnMoney(); }, 0},
        {"VibrateIsOn", [] { return int{GameData::VibrateIsOn()}; }, 1},
        {"SoundIsOn", [] { return int{GameData::SoundIsOn()}; }, 1},
        {"IsFinishFistStep", [] { return int{GameData::IsFinishFistStep()}; }, 0},
        {"IsUnlock(0)", [] { return int{GameData::IsUnlock(0)}; }, 1},
        {"IsUnlock(1)", [] { return int{GameData::IsUnlock(1)}; }, 0},
        {"IsBuildingUnlocked(CoffeeRoomArea)",
         [] { return int{GameData::IsBuildingUnlocked("CoffeeRoomArea")}; }, 0},
        {"GetTeamBuyMoney(CheckArea_0_0_Money)",
         [] { return GameData::GetTeamBuyMoney("CheckArea_0_0_Money"); }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
    // A getter that saved its own default would leave a key here, and a later change of that
    // default would then miss every save that had once been read.
    EXPECT_TRUE(mStore.All().empty());

    // These belong to GameData itself and are not read from a key, so a fresh store does not set
    // them.
    EXPECT_FALSE(GameData::IsInit);
    EXPECT_EQ(GameData::MaxGameLevel, 5);
    EXPECT_EQ(GameData::CurGameMoney, 0);
    // Worth 5 with no level done; the tips test below reaches the next tier, where a piece is
    // worth 8.
    EXPECT_EQ(GameData::PerMoneyValue(), 5);
}

TEST_F(GameDataTest, IntPropertiesUseTheirKeysAndAreNotCached) {
    struct Case {
        const char* key;
        std::function<int()> get;
        std::function<void(int)> set;
        std::optional<int> least;  // a value below it reads as it (a level, money, a staff level)
    };
    const Case cases[] = {
        {"GameLevel", GameData::CurGameLevel, GameData::SetCurGameLevel, 0},
        {"PlayerMoney", GameData::PlayerMoney, GameData::SetPlayerMoney, 0},
        {"PrizeProgressValue", GameData::PrizeProgressValue, GameData::SetPrizeProgressValue, 0},
        {"CurSelectSkinIndex", GameData::CurSelectSkinIndex, GameData::SetCurSelectSkinIndex, 0},
        {"HireLevel", GameData::HireLevel, GameData::SetHireLevel, 1},
        {"StaminaLevel", GameData::StaminaLevel, GameData::SetStaminaLevel, 1},
        {"SpeedLevel", GameData::SpeedLevel, GameData::SetSpeedLevel, 1},
        {"PlayerTotalEarnMoney", GameData::PlayerTotalEarnMoney, GameData::SetPlayerTotalEarnMoney, 0},
    };
    // Each case gets its own value (7, 18, 29 and so on), so a setter that wrote to another case's
    // key would be noticed. The values also have to lie within each figure's bounds: prize
    // progress, which ends at 100, is given 29.
    int value = 7;
    for (const auto& c : cases) {
        c.set(value);
        // The fallback of -1000 is a value no case writes, so a missing key cannot pass for a
        // saved one.
        EXPECT_EQ(mStore.GetInt(c.key, -1000), value) << c.key;
        EXPECT_EQ(c.get(), value) << c.key;
        // Written straight to the store, past GameData, so a getter that kept its last value would
        // be caught. For HireLevel the store then holds -51 and the read gives 1.
        mStore.SetInt(c.key, -value);  // the next read sees the store, bounded where it must be
        EXPECT_EQ(c.get(), c.least.value_or(-value)) << c.key;
        value += 11;
    }
    EXPECT_EQ(mStore.All().size(), std::size(cases));  // one key each, nothing else written
}

// A save edited by hand or damaged may hold any 32-bit number: each figure is read within what
// the game can reach, and what was held in is logged once, however often it is read.
TEST_F(GameDataTest, SavedFiguresOutOfRangeAreReadWithinTheirBoundsAndSaidOnce) {
    struct Case {
        const char* key;
        int saved;
        std::function<int()> read;
        int expected;
    };
    // Wrapped because GetTeamBuyMoney takes a key, while the table calls its readers without
    // arguments.
    const auto pad = [] { return GameData::GetTeamBuyMoney("CheckArea_0_0_Money"); };
    // Both ends of a range are tried where they differ in kind. A pad's payment may lie below zero
    // by up to one piece's value, whereas the player's money stops at 0. The smallest int is
    // written as a subtraction because 2147483648 by itself is not an int literal.
    const Case cases[] = {
        {"GameLevel", 2147483647, GameData::CurGameLevel, GameData::kMaxLevelsDone},
        {"GameLevel", -2147483647 - 1, GameData::CurGameLevel, 0},
        {"PlayerMoney", 2147483647, GameData::PlayerMoney, GameData::kMaxMoney},
        {"PlayerMoney", -40, GameData::PlayerMoney, 0},
        {"PrizeProgressValue", 250, GameData::PrizeProgressValue, 100},
        {"PrizeProgressValue", -1, GameData::PrizeProgressValue, 0},
        {"CurSelectSkinIndex", -3, GameData::CurSelectSkinIndex, 0},
        {"HireLevel", 2147483647, GameData::HireLevel, GameData::kMaxStaffLevel},
        {"HireLevel", 0, GameData::HireLevel, 1},
        {"StaminaLevel", 21474837, GameData::StaminaLevel, GameData::kMaxStaffLevel},
        {"SpeedLevel", -7, GameData::SpeedLevel, 1},
        {"PlayerTotalEarnMoney", -2147483647, GameData::PlayerTotalEarnMoney, 0},
        {"CheckArea_0_0_Money", -2147483647, pad, -GameData::kMaxPieceValue},
        {"CheckArea_0_0_Money", 2147483647, pad, GameData::kMaxMoney},
        {"LevelHotel", 7, GameData::CurHotel, GameData::kHotelCount - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
        mStore.SetInt(c.key, c.saved);
        // Emptied for each case, so that only lines logged by the two reads below are counted.
        engine::log::ClearTail();
        EXPECT_EQ(c.read(), c.expected);
        // The second read must give the same figure without logging again; the count of 1 further
        // down rests on it.
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(mStore.GetInt(c.key), c.saved);  // read, never written back
        // Names both key and value, because the store still holds the out-of-range figures of
        // earlier cases and a line about one of those must not count.
        const std::string said = fmt::format("The save's {} is {}, outside", c.key, c.saved);
        int times = 0;
        for (const std::string& line : engine::log::Tail()) times += line.find(said) != std::string::npos;
        EXPECT_EQ(times, 1);
    }
}

TEST_F(GameDataTest, BoolsAreSavedAsOneOrZeroAndOnlyOneReadsTrue) {
    struct Case {
        const char* key;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"VibrateIsOn", GameData::VibrateIsOn, GameData::SetVibrateIsOn},
        {"SoundIsOn", GameData::SoundIsOn, GameData::SetSoundIsOn},
        {"IsFinishFistStep", GameData::IsFinishFistStep, GameData::SetIsFinishFistStep},
    };
    for (const auto& c : cases) {
        // Off is tried first because vibration and sound read as on when their key is missing, so
        // a setter that wrote nothing would show at once. The fallback of -1 tells a missing key
        // from a saved 0.
        c.set(false);
        EXPECT_EQ(mStore.GetInt(c.key, -1), 0) << c.key;
        EXPECT_FALSE(c.get()) << c.key;
        c.set(true);
        EXPECT_EQ(mStore.GetInt(c.key, -1), 1) << c.key;
        EXPECT_TRUE(c.get()) << c.key;
        // Values other than 1 read as false, even for the two settings that are on when nothing is
        // saved.
        for (int stored : {2, -1}) {
            mStore.SetInt(c.key, stored);
            EXPECT_FALSE(c.get()) << c.key << " stored as " << stored;
        }
    }
}

TEST_F(GameDataTest, SkinsAreSavedUnderSkinAndTheirIndex) {
    GameData::UnlockSkin(3);
    EXPECT_EQ(mStore.GetInt("Skin3", -1), 1);
    EXPECT_TRUE(GameData::IsUnlock(3));
    // Owning skin 3 must open neither its neighbour nor 13, whose key differs from Skin3 by one
    // digit in the middle.
    EXPECT_FALSE(GameData::IsUnlock(2));
    EXPECT_FALSE(GameData::IsUnlock(13));

    mStore.SetInt("Skin12", 1);
    EXPECT_TRUE(GameData::IsUnlock(12));
    mStore.SetInt("Skin12", 2);  // only 1 counts
    EXPECT_FALSE(GameData::IsUnlock(12));

    mStore.SetInt("Skin0", 0);  // skin 0 is owned whatever the store says
    EXPECT_TRUE(GameData::IsUnlock(0));
}

TEST_F(GameDataTest, BuildingFlagsAndPadPaymentsUseTheGivenKey) {
    GameData::BuildingUnlock("SecondZone");
    EXPECT_EQ(mStore.GetInt("SecondZone", -1), 1);
    EXPECT_TRUE(GameData::IsBuildingUnlocked("SecondZone"));
    // The key is matched whole: one that merely begins with an unlocked key stays locked.
    EXPECT_FALSE(GameData::IsBuildingUnlocked("SecondZoneTeam"));
    mStore.SetInt("ThirdZone", 2);
    EXPECT_FALSE(GameData::IsBuildingUnlocked("ThirdZone"));

    // Gives CheckArea_2_0_Money, the team's own key with an ending, so the payment and the bought
    // flag are two entries in the store.
    const std::string padKey = LevelData::GetCheckData(2, 0) + "_Money";
    GameData::SetTeamBuyMoney(padKey, 35);
    EXPECT_EQ(mStore.GetInt("CheckArea_2_0_Money", -1), 35);
    EXPECT_EQ(GameData::GetTeamBuyMoney(padKey), 35);
    EXPECT_EQ(GameData::GetTeamBuyMoney("CheckArea_2_1_Money"), 0);
    EXPECT_FALSE(mStore.HasKey("CheckArea_2_0"));  // the pad's money is not the team's bought flag
}

namespace {

/// Groups digits in threes with a dot, as some locales do.
struct GroupingPunct : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // A character of value 3, not the digit: it is the group size, and the last size given
    // repeats. Thus 12345 would print as 12.345.
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(LevelData, BuildsTheTeamKeysInPlainDecimal) {
    // The locale owns the new facet and deletes it. A key formatted through the global locale
    // would come out as NatatoriumArea_12.345_1.000 and no longer match the one in a save.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
    // The keys are built while the grouping locale is in force. Only numbers from 1000 up can show
    // a separator, which is why 12345, 1000 and 2000 are among them.
    const std::pair<std::string, std::string> cases[] = {
        {LevelData::GetCheckData(2, 0), "CheckArea_2_0"},
        {LevelData::GetSofaData(0, 3), "SofaArea_0_3"},
        {LevelData::GetToiletData(10, 1), "ToiletArea_10_1"},
        {LevelData::GetHotelData(4, 12), "HotelArea_4_12"},
        {LevelData::GetCoffeeData(1, 2), "CoffeeArea_1_2"},
        {LevelData::GetBurgerShopData(3, 0), "BurgerArea_3_0"},
        {LevelData::GetSaunaRoomData(0, 5), "SaunaArea_0_5"},
        {LevelData::GetBathRoomData(7, 7), "BathArea_7_7"},
        {LevelData::GetFitnessRoomData(1, 0), "FitnessArea_1_0"},
        {LevelData::GetNatatoriumRoomData(12345, 1000), "NatatoriumArea_12345_1000"},
        {LevelData::GetHRRoomData(0), "HRArea_0"},
        {LevelData::GetHRRoomData(2000), "HRArea_2000"},
    };
    // Put back before the comparisons, so that neither their messages nor later tests run under
    // the grouping locale.
    std::locale::global(previous);
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// Every tenth piece picked up on a level banks a tip of one piece's worth; the tip grows with
// the tier and the banked money stops at its cap.
TEST_F(GameDataTest, EveryTenthPiecePickedUpBanksATip) {
    struct Case {
        int levelsDone, banked, pieces;
        // Here tips is the whole balance at the end, money banked before included: 100 plus tips
        // at the 10th and 20th of 25 pieces makes 110. The pieces' own worth counts only towards
        // earned, 25 * 5 = 125.
        int tips, earned;
    };
    const Case cases[] = {
        {0, 0, 9, 0, 45},
        {0, 0, 10, 5, 50},
        {0, 100, 25, 110, 125},
        {3, 0, 20, 16, 160},  // tier 1: a piece is worth 8
        {0, GameData::kMaxMoney - 2, 10, GameData::kMaxMoney, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        // Assigned in place, so the runtime's pointer stays good. The count towards the next tip
        // must start again too: with the 19 pieces of the first two cases carried over, the 25
        // here would bring three tips instead of two.
        mStore = engine::MemoryStore();
        GameData::SetCurGameLevel(c.levelsDone);
        GameData::SetPlayerMoney(c.banked);
        int tipped = 0;
        for (int i = 0; i < c.pieces; ++i) tipped += GameData::EarnPiece();
        EXPECT_EQ(GameData::PlayerMoney(), c.tips);
        // EarnPiece returns what was really added, 0 for most pieces. Two short of the cap, a tip
        // of 5 adds and returns just 2.
        EXPECT_EQ(tipped, c.tips - c.banked);
        EXPECT_EQ(GameData::PlayerTotalEarnMoney(), c.earned);
    }
}

// An upgrade takes its price and raises its level together, or does nothing at all.
TEST_F(GameDataTest, AStaffLevelIsBoughtWithItsPriceOrNotAtAll) {
    GameData::SetPlayerMoney(250);
    EXPECT_FALSE(GameData::BuyStaffLevel("StaminaLevel", 300));
    EXPECT_EQ(GameData::PlayerMoney(), 250);
    // A refused purchase leaves no trace, not even a key holding the unchanged level.
    EXPECT_FALSE(mStore.HasKey("StaminaLevel"));
    EXPECT_TRUE(GameData::BuyStaffLevel("StaminaLevel", 200));
    EXPECT_EQ(GameData::PlayerMoney(), 50);
    // Level 2 because the missing key counted as level 1 before the purchase.
    EXPECT_EQ(GameData::StaminaLevel(), 2);
    mStore.SetInt("SpeedLevel", GameData::kMaxStaffLevel);
    EXPECT_TRUE(GameData::BuyStaffLevel("SpeedLevel", 50));
    EXPECT_EQ(GameData::SpeedLevel(), GameData::kMaxStaffLevel);
    EXPECT_EQ(GameData::PlayerMoney(), 0);
}

// RANDOM's skin is paid, owned and worn in one write, or not bought at all.
TEST_F(GameDataTest, ASkinIsBoughtWithItsPriceOrNotAtAll) {
    // One short of the price, so the refusal is tested right at its limit.
    GameData::SetPlayerMoney(149);
    EXPECT_FALSE(GameData::BuySkin(4, 150));
    EXPECT_FALSE(GameData::IsUnlock(4));
    EXPECT_EQ(GameData::PlayerMoney(), 149);
    GameData::SetPlayerMoney(400);
    EXPECT_TRUE(GameData::BuySkin(4, 150));
    EXPECT_TRUE(GameData::IsUnlock(4));
    EXPECT_EQ(GameData::CurSelectSkinIndex(), 4);
    EXPECT_EQ(GameData::PlayerMoney(), 250);
    EXPECT_FALSE(GameData::BuySkin(4, 150));  // owned already: nothing taken
    EXPECT_EQ(GameData::PlayerMoney(), 250);
}
