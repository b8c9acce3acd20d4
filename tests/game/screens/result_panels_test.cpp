// The gaming panel's money label and restart, the fail panel's entrance and its buttons, and
// the prize panel's collect control over a level-complete screen.
#include <filesystem>
#include <fstream>

#include "engine/app/scene_manager.h"
#include "game/player/backpack.h"
#include "game/player/holdings.h"
#include "game/player/player_controller.h"
#include "game/screens/view_game_fail_panel.h"
#include "game/screens/view_gaming_panel.h"
#include "game/screens/money_counter.h"
#include "game/screens/view_game_complete_panel.h"
#include "game/screens/view_prize_panel.h"
#include "screens_fixture.h"

namespace {

using Tables = std::vector<std::string>;

class GamingPanelTest : public ScreensTest {};

// A piece is worth 5 here, so three pieces make 15. The opening panel shows that sum at once
// instead of counting up from 0, while CurGameMoney stays 0 until the panel exists to follow the
// stack.
TEST_F(GamingPanelTest, ShowsTheCarriedMoneyValueAsTheStackChanges) {
    BuildHotel();
    Carry(3);  // while the begin panel is up nothing shows it
    EXPECT_EQ(GameData::CurGameMoney, 0);
    Game()->GameStart();
    ViewGamingPanel* gaming = Game()->GamingPanel();
    EXPECT_EQ(gaming->mMoneyAmount->text, "15");
    // Later changes are counted up or down to, over half a second.
    Carry(9);
    EXPECT_EQ(GameData::CurGameMoney, 60);
    Frame();
    auto* counter = gaming->mMoneyAmount->GetNode()->GetComponent<MoneyCounter>();
    // One short frame into the half-second count the number must lie strictly between the old and
    // new sums; a label that jumped would already show 60.
    EXPECT_GT(counter->Shown(), 15);
    EXPECT_LT(counter->Shown(), 60);
    RunUntil(Now(), MoneyCounter::kCountTime);
    EXPECT_EQ(gaming->mMoneyAmount->text, "60");
    // Paying takes one piece off the stack, 60 to 55, and covers counting down.
    PlayerController::Instance()->PayMoney();
    RunUntil(Now(), MoneyCounter::kCountTime);
    EXPECT_EQ(gaming->mMoneyAmount->text, "55");

    // Once the panel is gone the stack's changes reach no label.
    Game()->GameFail();
    Frame();
    Carry(1);
    // Had the closed panel still been listening, the extra piece would have made this 60.
    EXPECT_EQ(GameData::CurGameMoney, 55);
}

TEST_F(GamingPanelTest, RestartAsksFirstAndAYesPlaysTheHotelAgainWithTheMoneyCarried) {
    BuildHotel();
    Game()->GameStart();
    Carry(7);
    ViewGamingPanel* gaming = Game()->GamingPanel();
    const int loads = rt.Scenes().LoadCount();
    struct Answer {
        const char* what;
        // Null stands for the tap beside the card, which has no node of its own and is made at a
        // fixed screen point instead.
        engine::Node* tap;
    };
    // No, and a tap on the dimmed play beside the question, go back to play.
    for (const Answer& a : {Answer{"no", gaming->mRestartNoBtn->GetNode()}, Answer{"beside", nullptr}}) {
        SCOPED_TRACE(a.what);
        // The question is opened anew for each answer, which also shows that it can be asked again
        // after being dismissed.
        Tap(gaming->mRestartBtn->GetNode());
        ASSERT_TRUE(gaming->IsAskingToRestart());
        EXPECT_EQ(PanelChild("GamingPanel", "RestartAsk/Card/Face/Question")->GetComponent<engine::Text>()->text,
                  "Restart this level?");
        if (a.tap) {
            Tap(a.tap);
        } else {
            TapAt({100, 300});
        }
        EXPECT_FALSE(gaming->IsAskingToRestart());
        EXPECT_EQ(rt.Scenes().LoadCount(), loads);
    }
    Tap(gaming->mRestartBtn->GetNode());
    Tap(gaming->mRestartYesBtn->GetNode());
    EXPECT_EQ(rt.Scenes().LoadCount(), loads + 1);
    EXPECT_EQ(rt.Scenes().ActiveSceneIndex(), 1);
    // The save holds the number of pieces, not their value of 35, so the stack can be rebuilt
    // piece by piece.
    EXPECT_EQ(store.GetInt(Holdings::kCarriedKey), 7) << "the new scene's avatar starts with it";
}

// The helpers look the panel up on each call, so they follow whichever fail panel is open instead
// of holding a pointer to a closed one.
class FailPanelTest : public ScreensTest {
protected:
    ViewGameFailPanel* Fail() { return Module<ViewGameFailPanel>(UIPanel::GameFailPanel); }
    float Scale(engine::Node* rNode) { return rNode->LocalScale().x; }
    float Title() { return Scale(Fail()->mTitle->GetNode()); }
    float Skip() { return Scale(Fail()->mSkipBtn->GetNode()); }
    float Retry() { return Scale(Fail()->mRetryBtn->GetNode()); }
};

TEST_F(FailPanelTest, TitleAtOnceSkipFrom04AndRetryFrom24Seconds) {
    BuildHotel();
    Game()->GameFail();
    const double opened = Now();
    // The flags are not all read alike: skipShown and retryShown are checked both ways, while a
    // false titleGrowing, titleFull or skipFull only means that nothing is asserted for that row.
    struct Moment {
        double at;
        bool titleGrowing, titleFull, skipShown, skipFull, retryShown;
    };
    const Moment moments[] = {
        {0.15, true, false, false, false, false}, {0.35, false, true, false, false, false},
        {0.45, false, true, true, false, false},  {0.75, false, true, true, true, false},
        {2.38, false, true, true, true, false},   {2.45, false, true, true, true, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        RunUntil(opened, m.at);
        if (m.titleGrowing) {
            EXPECT_GT(Title(), 0.0f);
            EXPECT_LT(Title(), 1.0f);
        }
        if (m.titleFull) {
            // The comparison is exact, so the entrance has to end on a scale of 1 and not merely
            // close to it.
            EXPECT_EQ(Title(), 1.0f);
        }
        EXPECT_EQ(Skip() > 0.0f, m.skipShown);
        if (m.skipFull) {
            EXPECT_EQ(Skip(), 1.0f);
        }
        EXPECT_EQ(Retry() > 0.0f, m.retryShown);
    }
    RunUntil(opened, 2.8);
    EXPECT_EQ(Retry(), 1.0f);
}

TEST_F(FailPanelTest, SkipMovesOnALevelRetryKeepsItBothPlayTheHotelAgain) {
    struct Case {
        const char* button;
        double tapAt;
        int levelAfter;
    };
    const Case cases[] = {{"SkipBtn", 1.0, 4}, {"RetryBtn", 2.8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both cases share one runtime and store, so the old scene is removed and the level set
        // back to 3; otherwise the retry case would start from the 4 that skipping left.
        rt.GetWorld().UnloadScene();
        GameData::SetCurGameLevel(3);
        BuildHotel();
        Game()->GameFail();
        // At 1.0 s the skip button is full size and retry has not appeared; retry needs 2.8 s to
        // be fully grown before its tap.
        RunUntil(Now(), c.tapAt);  // skip before the retry button has grown
        const int loads = rt.Scenes().LoadCount();
        Tap(PanelChild(UIPanel::GameFailPanel, c.button));
        EXPECT_EQ(GameData::CurGameLevel(), c.levelAfter);
        EXPECT_EQ(rt.Scenes().LoadCount(), loads + 1);
    }
}

// The panel is replaced at 0.2 s, with the title still growing and both buttons waiting. Running
// on past 2.4 s, when retry would have appeared, shows that no leftover step touches the closed
// panel, and the count of 0 that no tween outlives it.
TEST_F(FailPanelTest, ClosedBeforeItsEntranceEndsTheEntranceQuietly) {
    BuildHotel();
    Game()->GameFail();
    RunUntil(Now(), 0.2);
    Game()->GameStart();
    RunUntil(Now(), 3.0);
    EXPECT_EQ(Pool(), (Tables{"GamingPanel"}));
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0);
}

class PrizePanelTest : public ScreensTest {};

// The prize panel is opened over the complete panel without closing it, because collecting hands
// control back to that panel. From there it goes as after giving up the prize: both prize buttons
// go and the sweep runs by 0.35 s.
TEST_F(PrizePanelTest, CollectOpensTheMultiplierPartAndClosesThePrizePanel) {
    BuildHotel();
    Game()->GameComplete();
    Ui()->OpenView(UIPanel::PrizePanel);
    EXPECT_EQ(Pool(), (Tables{"GameCompletePanel", "PrizePanel"}));
    Frame();
    Tap(PanelChild(UIPanel::PrizePanel, "CollectBtn"));
    auto* complete = Module<ViewGameCompletePanel>(UIPanel::GameCompletePanel);
    EXPECT_FALSE(complete->mOpenPrizeBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(complete->mGiveUpPrizeBtn->GetNode()->ActiveSelf());
    RunUntil(Now(), 0.35);
    EXPECT_TRUE(complete->MultipleStart());
    EXPECT_EQ(Pool(), (Tables{"GameCompletePanel"}));
    // Leaving the pool is not enough: the closed panel must also give back its hold on the
    // template, or the count would grow with each opening.
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::PrizePanel), 0);
}

// With the other views closed there is no complete panel to continue, so collecting has to cope
// with its absence and still close its own panel, leaving the pool empty.
TEST_F(PrizePanelTest, CollectWithoutACompleteScreenOnlyCloses) {
    BuildHotel();
    Ui()->OpenViewAndCloseOther(UIPanel::PrizePanel, true);
    Frame();
    Tap(PanelChild(UIPanel::PrizePanel, "CollectBtn"));
    EXPECT_EQ(Pool(), Tables{});
}

}  // namespace

