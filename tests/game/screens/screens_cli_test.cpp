// The screens end to end through the innkeep binary: the panels open after a headless start
// from a fresh save, after a scripted tap on the start control, and after the development key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace fs = std::filesystem;

namespace {

class ScreenFlowCliTest : public CliFixture {
protected:
    /// Runs the game headless for 2 s from a fresh save with rScript (if any) and rArgs; the
    /// snapshot's open views.
    nlohmann::json OpenViewsAfter(const std::string& rName, const std::string& rScript,
                                  const std::string& rArgs) {
        const fs::path run = dir / rName;
        fs::create_directories(run);
        std::string args = "--headless --seconds 2 --seed 3 --save " + (run / "save.db").string() +
                           " --state " + (run / "state.json").string() + " " + rArgs;
        if (!rScript.empty()) {
            std::ofstream(run / "input.txt") << rScript;
            args += " --script " + (run / "input.txt").string();
        }
        const CliResult r = Run(args);
        EXPECT_EQ(r.code, 0) << r.output;
        std::ifstream state(run / "state.json");
        if (!state) return nullptr;
        return nlohmann::json::parse(state)["openViews"];
    }
};

TEST_F(ScreenFlowCliTest, OpenViewsAfterStartTapAndDevelopmentKey) {
    // The start control sits in the middle of the screen's lower part (1080×1920 pixels).
    const std::string tapStart = "# tap the start control\n0.5 down 540 330\n0.6 up 540 330\n";
    struct Case {
        const char* name;
        std::string script;
        const char* args;
        nlohmann::json expected;
    };
    const Case cases[] = {
        {"fresh", "", "", {"BeginPanel"}},
        {"tap", tapStart, "", {"GamingPanel"}},
        {"tap elsewhere", "0.5 down 540 1200\n0.6 up 540 1200\n", "", {"BeginPanel"}},
        {"fail key", "1.0 key F\n", "--dev", {"GameFailPanel"}},
        {"fail key without dev", "1.0 key F\n", "", {"BeginPanel"}},
        // The shop button at the lower right opens the skin store; its close button brings the
        // begin panel back once the store has slid away.
        {"shop", "0.5 down 955 690\n0.55 up 955 690\n", "", {"StorePanel"}},
        {"shop and close", "0.5 down 955 690\n0.55 up 955 690\n1.2 down 953 1702\n1.25 up 953 1702\n", "",
         {"BeginPanel"}},
        {"complete key", "1.0 key C\n", "--dev", {"GameCompletePanel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenViewsAfter(std::to_string(&c - cases), c.script, c.args), c.expected);
    }
}

}  // namespace
