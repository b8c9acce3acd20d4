/*
 * Builds a small hotel from JSON, steps it frame by frame and reads back which panels are pooled,
 * so tests can play the screens without loading a scene. The constructor attaches an in-memory
 * store and seeds the random source before anything is built. BuildHotel has to run before the
 * helpers that reach the managers through their instances, such as Pool and Carry. Taps pass
 * through the input object and two frames of the loop, the same loop that RunUntil uses to advance
 * game time.
 */
#include "screens_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "game/player/backpack.h"
#include "game/player/money.h"
#include "game/player/player_controller.h"

namespace fs = std::filesystem;

ScreensTest::ScreensTest(const std::string& rAssetsDir) : rt(rAssetsDir), loop(rt) {
    rt.SetStore(&store);
    // A fixed seed makes random choices, such as the store's random unlock, repeat from run to
    // run.
    rt.GetRandom().Seed(7);
    engine::log::ClearTail();
    // The stack's refresh belongs to whichever gaming panel set it last.
    Backpack::refreshMoneyShow = nullptr;
}

ScreensTest::~ScreensTest() {
    // The hook is static and outlives this runtime, so it is cleared before the members are
    // destroyed and cannot call into a panel that is gone.
    Backpack::refreshMoneyShow = nullptr;
}

engine::Node* ScreensTest::Build(const std::string& rJson, engine::Node* rParent) {
    return engine::BuildNodeJson(rt.GetWorld(), rt.GetResources(), nlohmann::json::parse(rJson), "<test>",
                                 rParent);
}

void ScreensTest::BuildHotel() {
    Build(R"({"name": "Hotel", "children": [
        {"name": "Pool", "position": [0, -5, 0], "components": [{"type": "MoneyPool"}]},
        {"name": "Flights", "components": [{"type": "FlyManager"}]},
        {"name": "Stack", "components": [{"type": "DynamicManager"}]},
        {"prefab": "Prefabs/Player"}]})");
    // The canvas is built before the GameManager, whose start opens the begin panel on it.
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]})");
    Build(R"({"name": "GameManager", "components": [{"type": "GameManager"}]})");
    // One very short frame lets the components start while game time hardly moves.
    Frame(0.001f);
}

// The small margin absorbs rounding in the summed frame times: 0.5 s is 60 frames of 1/120 s, and
// a sum a hair below 0.5 would otherwise run a 61st.
void ScreensTest::RunUntil(double rFrom, double rSeconds) {
    while (Now() - rFrom < rSeconds - 1e-6) Frame();
}

std::vector<std::string> ScreensTest::Pool() {
    std::vector<std::string> tables;
    for (MG_AbstractView* view : Ui()->GetViewPool())
        tables.push_back((view->isOpen ? "" : "*") + view->VIEWTABLE);
    return tables;
}

engine::Node* ScreensTest::PanelNode(const std::string& rTable) {
    for (MG_AbstractView* view : Ui()->GetViewPool())
        if (view->VIEWTABLE == rTable) return view->GetNode();
    return nullptr;
}

engine::Node* ScreensTest::PanelChild(const std::string& rTable, const std::string& rPath) {
    engine::Node* panel = PanelNode(rTable);
    return panel ? panel->Find(rPath) : nullptr;
}

void ScreensTest::Carry(int rCount) {
    for (int i = 0; i < rCount; ++i)
        PlayerController::Instance()->AddMoneyToBack(MoneyPool::Instance()->GetInstance());
}

engine::Vec2 ScreensTest::CentreOf(const engine::Node* rNode) {
    return engine::ComputeUiSpace(rNode).ScreenRect().Center();
}

void ScreensTest::TapAt(engine::Vec2 rAt) {
    // Press and release get a frame each, so the event system sees the pointer go down on a node
    // before it comes up.
    rt.GetInput().BeginFrame();
    rt.GetInput().Press(rAt);
    Frame();
    rt.GetInput().BeginFrame();
    rt.GetInput().Release(rAt);
    Frame();
}

bool ScreensTest::LogHas(const std::string& rText) const {
    for (auto& line : engine::log::Tail())
        if (line.find(rText) != std::string::npos) return true;
    return false;
}

std::string CopyOfGameAssets() {
    static int sCount = 0;
    // The process id keeps test processes running side by side apart, and the counter separates
    // calls within one process.
    const fs::path dir = fs::temp_directory_path() /
                         ("innkeep_screens_" + std::to_string(::getpid()) + "_" + std::to_string(++sCount));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(INNKEEP_ASSETS_DIR) / "resources", dir / "resources", fs::copy_options::recursive);
    return dir.string();
}
