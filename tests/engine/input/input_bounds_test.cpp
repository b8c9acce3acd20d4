// The pointer stays a finite point near the screen whatever feeds it, and the input-script
// parser refuses coordinates and times it cannot replay, naming the line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"

namespace {

TEST(InputBounds, HugeOrNonFinitePositionsNeverReachThePointer) {
    engine::Input input;
    input.Press({540, 960});
    input.Move({3e38f, -3e38f});
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(1e6f, -1e6f));
    input.Move({std::numeric_limits<float>::quiet_NaN(), 5});
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(1e6f, -1e6f));  // ignored: the last point stays
    input.Release({std::numeric_limits<float>::infinity(), 0});
    EXPECT_TRUE(std::isfinite(input.PointerPosition().x));
}

struct BadScriptLine {
    const char* line;
    const char* says;
};

TEST(InputScriptBounds, RefusesWhatCannotBeReplayedNamingTheLine) {
    const BadScriptLine cases[] = {
        {"0.5 move 3e38 -3e38", "expected X from -1080 to 2160"},
        {"0.5 down 2161 0", "expected X from"},
        {"0.5 down 0 -1921", "Y from -1920 to 3840"},
        {"0.5 down inf 0", "expected X and Y"},
        {"nan down 1 1", "expected a time"},
        {"-1 down 1 1", "expected a time"},
        {"1e400 down 1 1", "expected a time"},
    };
    for (const BadScriptLine& c : cases) {
        try {
            engine::InputScript::Parse(std::string("# ok\n") + c.line + "\n", "s.script");
            ADD_FAILURE() << "parsed: " << c.line;
        } catch (const engine::InputScriptError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("s.script:2: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    // One screen beyond each edge is fine: a drag that leaves the screen keeps its direction.
    EXPECT_EQ(engine::InputScript::Parse("0.5 move -1080 3840\n").Events().size(), 1u);
}

TEST(InputScriptBounds, AByteOrderMarkBeforeTheFirstLineIsNoEvent) {
    const auto script = engine::InputScript::Parse("\xEF\xBB\xBF" "0.3 down 540 337\n0.4 up 540 337\n", "s.script");
    ASSERT_EQ(script.Events().size(), 2u);
    EXPECT_DOUBLE_EQ(script.Events()[0].time, 0.3);
    EXPECT_EQ(engine::InputRecorder::RecordedFrameLength(std::string("\xEF\xBB\xBF") +
                                                         engine::InputRecorder::kFrameHeader + "0.0125 s\n"),
              0.0125f);
    // Anywhere else the mark is no time.
    EXPECT_THROW(engine::InputScript::Parse("0.3 down 540 337\n\xEF\xBB\xBF" "0.4 up 540 337\n"),
                 engine::InputScriptError);
}

}  // namespace
