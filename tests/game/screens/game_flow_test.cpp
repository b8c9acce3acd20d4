// The game flow: the begin panel at start, play starting, the result entry points and their
// development keys, the store's events, and the configuration's counting of panel instances.
#include <filesystem>
#include <fstream>

#include "engine/content/resources.h"
#include "engine/input/input_script.h"
#include "game/core/event_center.h"
#include "game/screens/view_begin_panel.h"
#include "game/screens/view_gaming_panel.h"
#include "screens_fixture.h"

namespace {

using Tables = std::vector<std::string>;

// Adds nothing to ScreensTest. Each test builds what it needs itself, so stored data can be set
// before the hotel reads it.
class GameFlowTest : public ScreensTest {};

TEST_F(GameFlowTest, StartOpensExactlyTheBeginPanelAndGameStartReleasesIt) {
    BuildHotel();
    EXPECT_EQ(rt.targetFrameRate, 120);
    EXPECT_EQ(Pool(), (Tables{"BeginPanel"}));
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::BeginPanel), 1);
    EXPECT_EQ(PanelNode(UIPanel::BeginPanel)->Parent(), Canvas());
    // GamingPanel() is null until GameStart() has opened the panel, so callers before play must
    // expect null.
    EXPECT_EQ(Game()->GamingPanel(), nullptr);
    EXPECT_EQ(Game()->CurStatus(), EGameStatus::None);

    Game()->GameStart();
    EXPECT_EQ(Pool(), (Tables{"GamingPanel"}));
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::BeginPanel), 0);
    EXPECT_FALSE(Config()->IsLoaded(UIPanel::BeginPanel));
    EXPECT_EQ(rt.GetResources().Users("UIPrefabs/BeginPanel"), 0);  // the template is let go
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::GamingPanel), 1);
    EXPECT_EQ(Game()->GamingPanel(), Module<ViewGamingPanel>(UIPanel::GamingPanel));
    ASSERT_NE(Game()->GamingPanel(), nullptr);
    // The pool and the counts change within GameStart(), but a closed panel's node stays under the
    // canvas until a frame has run. Counting children before this frame would still find the begin
    // panel.
    Frame();
    ASSERT_EQ(Canvas()->ChildCount(), 1u);  // the begin panel's node is gone
    EXPECT_EQ(Canvas()->GetChild(0)->Name(), "GamingPanel");
}

TEST_F(GameFlowTest, PanelsAreOneShotAndCountedPerInstance) {
    BuildHotel();
    // Opening an open panel again reuses it.
    EXPECT_EQ(Ui()->OpenView(UIPanel::BeginPanel),
              PanelNode(UIPanel::BeginPanel)->GetComponent<MG_AbstractView>());
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::BeginPanel), 1);
    EXPECT_EQ(Pool().size(), 1u);

    // Closing the last instance lets the template go; the next open loads it again.
    Ui()->CloseView(UIPanel::BeginPanel);
    EXPECT_EQ(Pool(), Tables{});
    EXPECT_FALSE(Config()->IsLoaded(UIPanel::BeginPanel));
    // The count must stop at 0. If it fell to -1, the next open would bring it to 0 instead of 1,
    // and the count would no longer match the one panel on show.
    Config()->OnRemoveView(UIPanel::BeginPanel);  // already 0: nothing
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::BeginPanel), 0);
    Ui()->OpenView(UIPanel::BeginPanel);
    EXPECT_TRUE(Config()->IsLoaded(UIPanel::BeginPanel));
    EXPECT_EQ(Config()->ReferenceCount(UIPanel::BeginPanel), 1);
    // One user after two loads shows that the close gave back the first hold, so loads don't pile
    // up.
    EXPECT_EQ(rt.GetResources().Users("UIPrefabs/BeginPanel"), 1);
}

TEST_F(GameFlowTest, ConfigurationKnowsThePanelsInOrder) {
    const Tables all = UIPanel::GetAllPanelTable();
    EXPECT_EQ(all, (Tables{"BeginPanel", "GamingPanel", "GameCompletePanel", "GameFailPanel", "StorePanel",
                           "PrizePanel", "HirePanel", "WelcomeBackPanel"}));
    int completions = 0;
    UIConfig config;
    // Set before OnInit(), which calls it before returning. The counter is declared ahead of the
    // config, so the captured reference stays valid for the config's whole life.
    config.OnComplete = [&] { ++completions; };
    config.OnInit();
    EXPECT_EQ(completions, 1);
    for (const std::string& table : all) {
        EXPECT_TRUE(config.ContainsKey(table)) << table;
        EXPECT_FALSE(config.IsLoaded(table)) << table;
    }
    EXPECT_FALSE(config.ContainsKey("Nope"));
    EXPECT_TRUE(config.GetCacheTables().empty());
    EXPECT_EQ(config.GetDefaultViewTable(), "");
    config.OnDispose();
    EXPECT_FALSE(config.ContainsKey(UIPanel::BeginPanel));
}

TEST_F(GameFlowTest, ResultEntryPointsAndTheirDevelopmentKeys) {
    struct Case {
        const char* name;
        bool devMode;
        const char* key;
        Tables expected;
    };
    const Case cases[] = {
        {"F opens the fail panel", true, GameManager::kFailKey, {"GameFailPanel"}},
        {"keys need --dev", false, GameManager::kFailKey, {"BeginPanel"}},
        {"another key does nothing", true, "Q", {"BeginPanel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt.GetWorld().UnloadScene();
        rt.devMode = c.devMode;
        // Starts a fresh input frame so that a key from the previous case is not carried over: the
        // third case has devMode on and follows one that pressed kFailKey.
        rt.GetInput().BeginFrame();
        BuildHotel();
        // Pressed after the build and before the only frame, with no BeginFrame() between, so that
        // this frame sees the key.
        rt.GetInput().PressKey(c.key);
        Frame();
        EXPECT_EQ(Pool(), c.expected);
    }
    // Goes on with the hotel of the last case, whose begin panel is still open because its key did
    // nothing.
    Game()->GameStart();
    Game()->GameFail();
    EXPECT_EQ(Pool(), (Tables{"GameFailPanel"}));
    Frame();
    EXPECT_EQ(Game()->GamingPanel(), nullptr);  // gone with its panel
}

TEST_F(GameFlowTest, DelayToDoCallsItsActionOnceAfterItsTime) {
    BuildHotel();
    int calls = 0;
    const double start = Now();
    Game()->StartSequence(Game()->DelayToDo(0.5f, [&] { ++calls; }));
    // Both limits count from the same start, so they are not added up: 0.49 is just short of the
    // 0.5 delay and 0.52 just past it, with room for a frame's length. The run to 1.5 would show a
    // repeat.
    RunUntil(start, 0.49);
    EXPECT_EQ(calls, 0);
    RunUntil(start, 0.52);
    EXPECT_EQ(calls, 1);
    RunUntil(start, 1.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(GameFlowTest, StoreEventsReachSavedProgressAndTheBeginPanel) {
    BuildHotel();
    Game()->GameStart();
    // Different indices, 3 and 2, so that unlocking and selecting can't be mistaken for each
    // other. The results are read with no frame between, so the listeners must act within the
    // broadcast.
    EventCenter::Broadcast(GameEventType::UnlockSkinItem, 3);
    EventCenter::Broadcast(GameEventType::SkinItemClick, 2);
    EXPECT_TRUE(GameData::IsUnlock(3));
    EXPECT_EQ(GameData::CurSelectSkinIndex(), 2);
    EventCenter::Broadcast(GameEventType::OnClosedStorePanel);
    EXPECT_EQ(Pool(), (Tables{"BeginPanel"}));
}

TEST_F(GameFlowTest, AHotelLoadedAgainHearsTheStoreOnce) {
    BuildHotel();
    rt.GetWorld().UnloadScene();  // the old GameManager goes with its scene
    BuildHotel();
    Frame();
    EventCenter::Broadcast(GameEventType::OnClosedStorePanel);
    // The start's begin panel on its way out and the one the store's close opened; a second
    // listener would have made and thrown away one more.
    int beginPanels = 0;
    // Counted before any further frame, while the closed panel's node is still a child: one closed
    // plus one opened makes 2, and a second listener would make 3.
    for (size_t i = 0; i < Canvas()->ChildCount(); ++i)
        beginPanels += Canvas()->GetChild(i)->Name() == "BeginPanel";
    EXPECT_EQ(beginPanels, 2);
    EXPECT_EQ(Pool(), (Tables{"BeginPanel"}));
}

TEST_F(GameFlowTest, ATapOnTheStartControlFromAPointerScriptStartsPlay) {
    BuildHotel();
    Frame();
    const engine::Vec2 play = CentreOf(PanelChild(UIPanel::BeginPanel, "StartPanel/PlayBtn"));
    // Each script line holds a time in seconds, an action and a position. Down and up share one
    // point, so the pair is a tap and not a drag.
    engine::InputScript script = engine::InputScript::Parse(
        "# tap the start control\n"
        "0.10 down " +
        std::to_string(play.x) + " " + std::to_string(play.y) + "\n" + "0.15 up " + std::to_string(play.x) +
        " " + std::to_string(play.y) + "\n");
    const double start = Now();
    // Runs until the script is used up and 0.3 seconds have passed, which leaves about 0.15
    // seconds after the release for play to start.
    while (!script.Finished() || Now() - start < 0.3) {
        rt.GetInput().BeginFrame();
        // Script times count from 0, while the clock has already moved on during the build, so the
        // start is subtracted.
        script.Feed(Now() - start, rt.GetInput());
        Frame();
    }
    EXPECT_EQ(Pool(), (Tables{"GamingPanel"}));
}

/// A copy of the assets in which some panels' templates are missing or carry no view.
class BrokenTemplatesTest : public ScreensTest {
protected:
    // Prepare() is static because it runs before the base class is constructed; the assets must be
    // altered before the runtime is given their directory.
    BrokenTemplatesTest() : ScreensTest(Prepare()) {}
    // Deletes the whole directory the runtime reads from, so this fixture must run on its own
    // copy. The body runs before the base destructor, while rt still exists.
    ~BrokenTemplatesTest() override { std::filesystem::remove_all(rt.AssetsDir()); }
    static std::string Prepare() {
        const std::string dir = CopyOfGameAssets();
        const std::filesystem::path prefabs = std::filesystem::path(dir) / "resources" / "UIPrefabs";
        std::filesystem::remove(prefabs / "GameFailPanel.json");
        // Opening the stream empties the existing file, and the temporary closes at the end of the
        // statement, so the new text is on disk before the path is returned. The JSON is valid but
        // has no view component.
        std::ofstream(prefabs / "PrizePanel.json")
            << R"({"name": "PrizePanel", "components": [{"type": "RectTransform"}]})";
        return dir;
    }
};

TEST_F(BrokenTemplatesTest, AMissingOrViewlessTemplateOpensNothing) {
    BuildHotel();
    // Three ways to fail: a known panel without its file, a template that loads but has no view,
    // and a key the configuration doesn't know. Each must return null and leave no count or loaded
    // template behind.
    for (const char* table : {UIPanel::GameFailPanel, UIPanel::PrizePanel, "Nope"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Ui()->OpenView(table), nullptr);
        EXPECT_EQ(Config()->ReferenceCount(table), 0);
        EXPECT_FALSE(Config()->IsLoaded(table));
    }
    EXPECT_EQ(Pool(), (Tables{"BeginPanel"}));
    EXPECT_EQ(Canvas()->ChildCount(), 1u);
    EXPECT_TRUE(LogHas("未找到指定table --- Nope"));
}

}  // namespace
