// Coming back after a while: what the staff earn as a table of times away, and the hotel
// itself after two hours, thirty days and a clock set back: the piles, the welcome-back panel,
// the time of play saved, the snapshot.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/core/away_earnings.h"
#include "game/core/game_data.h"
#include "game/core/hotel_navigation.h"
#include "game/core/wall_clock.h"
#include "game/player/money_locker.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"
#include "game/screens/view_welcome_back_panel.h"
#include "game/snapshot.h"
#include "test_support.h"

namespace {

// Typed long long so that products such as 30 * kDay and gaps far longer than a 32-bit second
// count stay within range.
constexpr long long kHour = 60 * 60;
constexpr long long kDay = 24 * kHour;

// The pay is the gap, held to 7200 seconds, times the pace, and then held to the station's room.
// After two hours the slow station would have 7200 / 3 = 2400 pieces but keeps 34, while the fast
// one keeps all 7200. A gap of exactly 60 seconds pays nothing, and a negative one pays nothing
// rather than taking pieces away. The largest long long must be held to two hours before it is
// multiplied.
TEST(AwayEarningsTable, EachStationEarnsAtItsPaceForUpToTwoHoursWithinItsRoom) {
    // A station of one piece a second with room for a day's worth, one of a third of a piece
    // with room for 34 pieces (a full pile).
    const std::vector<AwayEarnings::StationPay> stations = {{1.0f, 100000}, {1.0f / 3.0f, 34}};
    struct Case {
        const char* away;
        long long seconds;
        std::vector<int> pieces;
    };
    const Case cases[] = {
        {"a minute: not away yet", 60, {0, 0}},
        {"a minute and a half", 90, {90, 30}},
        {"two hours", 2 * kHour, {7200, 34}},
        {"thirty days: no more than two hours", 30 * kDay, {7200, 34}},
        {"a clock set back an hour", -kHour, {0, 0}},
        {"a clock set back to 1970", -1800000000LL, {0, 0}},
        {"the longest gap there is", std::numeric_limits<long long>::max(), {7200, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        EXPECT_EQ(AwayEarnings::PiecesEarned(c.seconds, stations), c.pieces);
    }
}

// Units left over are dropped, not rounded: 45 * 60 + 59 seconds is still 45 min. A part that is
// zero is left out, so 7200 seconds gives 2 h without any minutes, and one day is written in the
// singular.
TEST(AwayEarningsTable, TheWelcomeSaysHowLongInWholeMinutesHoursOrDays) {
    const std::pair<long long, const char*> cases[] = {
        {61, "1 min"}, {45 * 60 + 59, "45 min"}, {2 * kHour, "2 h"}, {2 * kHour + 5 * 60, "2 h 5 min"},
        {kDay + 3 * kHour, "1 day 3 h"}, {30 * kDay, "30 days"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ViewWelcomeBackPanel::AwayText(seconds), text) << seconds;
}

class AwayHotelTest : public GameTest {
protected:
    static constexpr long long kNow = 1800000000;  // 2027-01-15
    AwayHotelTest() { InstallHotelNavigation(rt); }
    // The last report is reached through a static call and belongs to no fixture, so it is dropped
    // here to keep one test's return out of the next.
    ~AwayHotelTest() override { AwayEarnings::Forget(); }
    /// The spa hotel with two desks and the coffee counter bought and a clerk on each, last
    /// played rAway seconds before kNow, started and stepped once.
    void ComeBackAfter(long long rAway, bool rClerks = true) {
        // Unloading the scene and emptying the store first lets one test come back several times,
        // each time from a save holding just the keys set below.
        World().UnloadScene();
        for (const auto& [key, value] : store.All()) store.DeleteKey(key);
        for (const auto& [key, value] :
             std::vector<std::pair<std::string, int>>{{"CheckArea_0_0", 1}, {"IsFinishFistStep", 1}, {"SofaArea_0_0", 1},
                                                      {"ToiletArea_0_0", 1}, {"CheckArea_1_0", 1},
                                                      {"CoffeeRoomArea", 1}, {"CoffeeArea_0_0", 1}})
            store.SetInt(key, value);
        // Without this key the staff level reads as its default, 1, and the same stations are
        // bought but earn nothing.
        if (rClerks) store.SetInt("HireLevel", 4);
        // A negative rAway puts the last play after kNow: for -kHour the key holds 1800003600.
        // That still fits the int the store takes.
        store.SetInt(AwayEarnings::kLastPlayedKey, static_cast<int>(kNow - rAway));
        rt.Scenes().LoadNow(World(), 1);
        Frame(0.001f);
        Frame(0.02f);
    }
    // Counts what the pile holds, laid out or not. After a return this is already full while Laid
    // is still 0.
    int Pile(const char* rPath) {
        return World().FindPath(rPath)->GetComponent<MoneyLocker>()->HeldPieces();
    }
    int Laid(const char* rPath) {
        return static_cast<int>(World().FindPath(rPath)->GetComponent<MoneyLocker>()->MoneyCount());
    }
    bool WelcomeOpen() {
        // A view found in the pool counts only while it is open, so a closed welcome panel is not
        // taken for a shown one.
        for (MG_AbstractView* view : UIManager::Instance()->GetViewPool())
            if (view->isOpen && view->VIEWTABLE == UIPanel::WelcomeBackPanel) return true;
        return false;
    }
    // A member, so the fixed time holds for every return a test makes. The lambda needs no capture
    // because kNow is a static constant.
    WallClock::Scoped clock{[] { return kNow; }};
    const char* kDesk0 = "Lobby/Desk0/CashPile";
    const char* kDesk1 = "Lobby/Desk1/CashPile";
    const char* kCoffee = "Lobby/CoffeeRoom0/CashPile";
};

TEST_F(AwayHotelTest, TwoHoursAwayFillTheStaffedStationsPilesAndTheWelcomeSaysSo) {
    ComeBackAfter(2 * kHour);
    const AwayEarnings::Report& report = AwayEarnings::LastReport();
    EXPECT_EQ(report.seconds, 2 * kHour);
    auto* desk = World().FindPath(kDesk0)->GetComponent<MoneyLocker>();
    // A pile is full at one piece more than MaxAmount.
    const int full = desk->MaxAmount() + 1;
    EXPECT_EQ(Pile(kDesk0), full);
    EXPECT_EQ(Pile(kDesk1), World().FindPath(kDesk1)->GetComponent<MoneyLocker>()->MaxAmount() + 1);
    EXPECT_GT(Pile(kCoffee), 0);
    EXPECT_EQ(Pile("Lobby/Toilet0/CashPile"), 0) << "the toilet has no clerk";
    // The report counts the pieces that went into the piles, not what the clerks could have earned
    // with more room.
    EXPECT_EQ(report.pieces, Pile(kDesk0) + Pile(kDesk1) + Pile(kCoffee));
    EXPECT_EQ(report.earned, report.pieces * GameData::PerMoneyValue());
    // The saved time moves on to now, so the next start does not pay for the same two hours again.
    EXPECT_EQ(store.GetInt(AwayEarnings::kLastPlayedKey), kNow);
    ASSERT_TRUE(WelcomeOpen());
    EXPECT_EQ(Laid(kDesk0), 0) << "laid when the player collects";
    const nlohmann::json state = GameSnapshot();
    EXPECT_EQ(state["away"]["seconds"], 2 * kHour);
    EXPECT_EQ(state["away"]["earned"], report.earned);
    // The snapshot lists this time under wallClock instead of the store, which keeps a value that
    // follows the clock out of the saved figures.
    EXPECT_FALSE(state["store"].contains(AwayEarnings::kLastPlayedKey));
    EXPECT_EQ(state["wallClock"][AwayEarnings::kLastPlayedKey], kNow);

    auto* panel = UIManager::Instance()->GetViewModule<ViewWelcomeBackPanel>(UIPanel::WelcomeBackPanel);
    EXPECT_EQ(panel->mAway->text, "You were away for 2 h");
    // Collecting closes the panel and lays the pieces out. The pile's count stays the same, since
    // they were credited on the return.
    panel->OnClickCollectBtn();
    EXPECT_FALSE(WelcomeOpen());
    EXPECT_EQ(Laid(kDesk0), full);
    EXPECT_EQ(Pile(kDesk0), full);
}

TEST_F(AwayHotelTest, ThirtyDaysEarnNoMoreThanTwoHoursAndNoStaffOrAClockSetBackEarnNothing) {
    ComeBackAfter(2 * kHour);
    // Copied out as a number, because the next return replaces the report. It serves as the
    // measure for thirty days without fixing the hotel's paces here.
    const int twoHours = AwayEarnings::LastReport().pieces;
    ComeBackAfter(30 * kDay);
    // The report keeps the true gap for the welcome text; only the pay is held to two hours.
    EXPECT_EQ(AwayEarnings::LastReport().seconds, 30 * kDay);
    EXPECT_EQ(AwayEarnings::LastReport().pieces, twoHours);

    ComeBackAfter(2 * kHour, /*rClerks=*/false);
    EXPECT_EQ(AwayEarnings::LastReport().pieces, 0);
    EXPECT_FALSE(WelcomeOpen());

    ComeBackAfter(-kHour);
    EXPECT_EQ(AwayEarnings::LastReport().seconds, 0);
    EXPECT_EQ(AwayEarnings::LastReport().pieces, 0);
    EXPECT_FALSE(WelcomeOpen());
    EXPECT_EQ(Pile(kDesk0), 0);
    // Were the later time replaced by kNow, setting the clock back and then forward again would
    // pay for that hour twice.
    EXPECT_EQ(store.GetInt(AwayEarnings::kLastPlayedKey), kNow + kHour) << "the later time stays";
}

}  // namespace
