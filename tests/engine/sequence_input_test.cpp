// Timed sequences (coroutines owned by components) and replayed input scripts.
#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/sequence/sequence.h"
#include "test_support.h"

namespace {

// Steps coroutines and input scripts through chosen times and checks what has happened by then.
// StartSequence runs a sequence up to its first wait, and later Frame calls resume it; it reports
// through a vector it holds by reference, which must live as long as the sequence may write to it.
// The script tests need no world: BeginFrame, then Feed with the time reached, then the questions
// to the Input.
class Owner : public engine::Component {};

engine::Sequence Steps(std::vector<std::string>& rLog) {
    rLog.push_back("begin");
    co_await engine::Wait(0.3f);
    rLog.push_back("waited");
    co_await engine::NextFrame();
    rLog.push_back("next frame");
}

// Goes on only when the awaited Steps has ended, so its line must follow "next frame".
engine::Sequence Outer(std::vector<std::string>& rLog) {
    co_await Steps(rLog);
    rLog.push_back("after inner");
}

class SequenceTest : public GameTest {};

TEST_F(SequenceTest, WaitResumesOnTheFirstFrameAtOrPastItsTimeThenNextFrame) {
    auto* owner = World().CreateNode("O")->AddComponent<Owner>();
    std::vector<std::string> log;
    owner->StartSequence(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    int frames = 0;
    while (log.size() < 2) {
        Frame(0.1f);
        ++frames;
    }
    // 0.1 s frames in float: 0.3 - 0.1 - 0.1 - 0.1 lands a hair above zero, so the fourth frame.
    float left = 0.3f;
    int expected = 0;
    // Repeats the countdown in float instead of naming a number, since rounding decides between
    // three frames and four.
    while (left > 0.0f) {
        left -= 0.1f;
        ++expected;
    }
    EXPECT_EQ(frames, expected);
    Frame(0.1f);
    EXPECT_EQ(log.back(), "next frame");
}

TEST_F(SequenceTest, AwaitedSequenceRunsToItsEndAndSequencesEndWithTheirOwner) {
    engine::Node* n = World().CreateNode("O");
    auto* owner = n->AddComponent<Owner>();
    std::vector<std::string> log;
    owner->StartSequence(Outer(log));
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(log.back(), "after inner");

    std::vector<std::string> cut;
    // Eleven frames of 0.1 s follow, well past the 0.3 s wait. That "waited" is missing shows that
    // the sequence ended with its owner.
    owner->StartSequence(Steps(cut));
    World().Destroy(n);
    Frame(0.1f);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(cut, (std::vector<std::string>{"begin"}));
}

TEST(InputScript, EventsFeedInOrderScaledToTheScreen) {
    auto s = engine::InputScript::Parse("# a tap and a drag\n0 down 540 960\n0.5 move 540 1920\n1 up 540 1920\n1 key F1\n");
    engine::Input in;
    in.SetScreenSize({540, 960});
    in.BeginFrame();
    s.Feed(0.0, in);
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerHeld());
    // The screen halves the script's coordinates here: 540 960 becomes 270 480.
    EXPECT_EQ(in.PointerPosition(), engine::Vec2(270, 480));
    in.BeginFrame();
    s.Feed(0.6, in);
    EXPECT_FALSE(in.PointerDown());
    EXPECT_EQ(in.PointerPosition(), engine::Vec2(270, 960));
    in.BeginFrame();
    // An event at exactly the time fed is included, so both lines at 1 are taken and none is left.
    s.Feed(1.0, in);
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_TRUE(in.KeyPressed("F1"));
    EXPECT_TRUE(s.Finished());
}

TEST(InputScript, BadLinesNameTheLine) {
    // In turn: a time that is no number, a missing coordinate, an unknown event, a time running
    // backwards and a word too many.
    for (const char* text : {"x down 1 2", "1 down 1", "1 wave", "2 up 1 1\n1 up 1 1", "1 up 1 1 extra"}) {
        try {
            engine::InputScript::Parse(std::string("# header\n") + text, "in.txt");
            FAIL() << text;
        } catch (const engine::InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("in.txt:"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
