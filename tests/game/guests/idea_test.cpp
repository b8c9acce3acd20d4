// The thought bubble of a guest looking for an activity: first shown 2 s in with even odds,
// then changed every 15 s; closing it starts the 2 s over but not the 15 s.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/guests/idea.h"
#include "test_support.h"

namespace {

// Tests drive an Idea by calling Show by hand, one call per step. They seed the runtime's random
// generator and a local one alike, so each draw can be predicted by repeating the same calls in
// the same order.
class GuestIdeaTest : public GameTest {
protected:
    // rIcons is pasted in unquoted, so it must be the text of a JSON array. Bubble and Icon start
    // inactive, so nothing is visible before a draw.
    Idea* BuildIdea(const std::string& rIcons) {
        return Build(
                   R"({"name": "Idea", "components": [{"type": "Idea", "dialogBG": "Bubble", "ideaIcon": "Icon",
            "allIdeaIcons": )" +
                   rIcons + R"(}], "children": [
            {"name": "Bubble", "active": false}, {"name": "Icon", "active": false, "components": [
                {"type": "SpriteRenderer", "shape": "Icon"}]}]})")
            ->GetComponent<Idea>();
    }
    static void Show(Idea* rIdea, int rTimes) {
        for (int i = 0; i < rTimes; ++i) rIdea->Show();
    }
};

TEST_F(GuestIdeaTest, TheFirstDrawComesStrictlyAfterTwoSecondsAndShowsWithEvenOdds) {
    const std::vector<std::string> icons{"coffee", "bed", "toilet"};
    Idea* idea = BuildIdea(R"(["coffee", "bed", "toilet"])");
    const int first = StepsPast(2.0f);
    int shown = 0;
    std::vector<int> picked(icons.size(), 0);
    const int trials = 300;
    // Seeded after the build, right before the first draw, so both generators start level.
    rt.GetRandom().Seed(21);
    engine::Random expected(21);  // the bubble's draws, made alongside
    for (int t = 0; t < trials; ++t) {
        // Restarts the 2 s delay, so every trial needs the same number of calls.
        idea->Close();
        Show(idea, first - 1);
        ASSERT_FALSE(idea->IsShowing());
        ASSERT_FALSE(idea->IsBubbleVisible());
        idea->Show();
        // Showing means the draw has been made; the bubble itself can still stay hidden.
        ASSERT_TRUE(idea->IsShowing());
        const bool visible = expected.Value() > 0.5f;
        ASSERT_EQ(idea->IsBubbleVisible(), visible);
        // A hidden result picks no icon. Drawing an index here would put the two generators out of
        // step.
        if (!visible) continue;
        ++shown;
        const int index = expected.Range(0, 3);
        ASSERT_EQ(idea->IconIndex(), index);
        ASSERT_EQ(idea->ideaIcon->icon, icons[static_cast<size_t>(index)]);
        ++picked[static_cast<size_t>(index)];
    }
    EXPECT_NEAR(static_cast<float>(shown) / trials, 0.5f, 0.1f);
    // At least half an even share: with 150 shown, each of the three icons needs more than 25,
    // where 50 is even.
    for (int n : picked) EXPECT_GT(n, shown / 6);
}

TEST_F(GuestIdeaTest, EveryFifteenSecondsTheBubbleChangesAndCloseKeepsThatCount) {
    Idea* idea = BuildIdea(R"(["bath"])");
    rt.GetRandom().Seed(5);
    engine::Random expected(5);
    Show(idea, StepsPast(2.0f));
    expected.Value();
    // With one icon the index can only be 0, but the call is still mirrored.
    if (idea->IsBubbleVisible()) expected.Range(0, 1);
    ASSERT_TRUE(idea->IsShowing());

    const int change = StepsPast(15.0f);
    int visibleTimes = 0;
    for (int k = 0; k < 40; ++k) {
        const bool before = idea->IsBubbleVisible();
        Show(idea, change - 1);
        ASSERT_EQ(idea->IsBubbleVisible(), before) << k;  // no change before the 15 s are past
        idea->Show();
        const bool visible = expected.Value() > 0.5f;
        if (visible) expected.Range(0, 1);
        ASSERT_EQ(idea->IsBubbleVisible(), visible) << k;
        // The count restarts at exactly zero, with no remainder carried over, so each round takes
        // the same number of calls.
        ASSERT_EQ(idea->ChangeCountTime(), 0.0f);
        if (visible) {
            ++visibleTimes;
            EXPECT_EQ(idea->ideaIcon->icon, "bath");  // one icon: always that one
        }
    }
    // Even odds over 40 changes give about 20; 9 to 31 pass.
    EXPECT_GT(visibleTimes, 8);
    EXPECT_LT(visibleTimes, 32);

    // Closing hides it and restarts the first delay; the change count goes on.
    Show(idea, 100);
    // Taken after 100 further calls, so a reset by Close would show up as a difference.
    const float changeCount = idea->ChangeCountTime();
    idea->Close();
    EXPECT_FALSE(idea->IsShowing());
    EXPECT_FALSE(idea->IsBubbleVisible());
    EXPECT_EQ(idea->CountTime(), 0.0f);
    EXPECT_EQ(idea->ChangeCountTime(), changeCount);
}

}  // namespace
