#pragma once
// The screens' tests: a small hotel with the UI root "Canvas", the GameManager, the money
// managers and the avatar with its carried stack, over the game's assets (or a copy of them
// with extra templates); helpers to read the open panels and to tap through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/screens/game_manager.h"
#include "game/screens/ui_config.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"

class ScreensTest : public ::testing::Test {
protected:
    explicit ScreensTest(const std::string& rAssetsDir = INNKEEP_ASSETS_DIR);
    ~ScreensTest() override;

    /// The hotel with its UI, started (GameManager has opened the begin panel).
    void BuildHotel();
    engine::Node* Build(const std::string& rJson, engine::Node* rParent = nullptr);
    void Frame(float rDt = 1.0f / 120.0f) { loop.Frame(rDt); }
    /// Frames until rSeconds of game time have passed since rFrom.
    void RunUntil(double rFrom, double rSeconds);
    double Now() { return rt.GetTime().time; }

    MG_Controller* Ui() { return UIManager::Instance(); }
    UIConfig* Config() { return UIManager::Config(); }
    GameManager* Game() { return GameManager::Instance(); }
    engine::Node* Canvas() { return rt.GetWorld().FindNode("Canvas"); }
    /// Tables of the pooled views, oldest first ("*" before a closed one).
    std::vector<std::string> Pool();
    /// The root node of the open panel rTable (null when it is not pooled).
    engine::Node* PanelNode(const std::string& rTable);
    /// The node at rPath below the open panel rTable.
    engine::Node* PanelChild(const std::string& rTable, const std::string& rPath);
    template <class T>
    T* Module(const std::string& rTable) {
        return Ui()->GetViewModule<T>(rTable);
    }
    /// Carried pieces, as collected pieces land on the stack.
    void Carry(int rCount);

    /// The screen point at the middle of a UI node.
    static engine::Vec2 CentreOf(const engine::Node* rNode);
    /// A tap at rAt through the event system: a press frame, then a release frame.
    void TapAt(engine::Vec2 rAt);
    void Tap(const engine::Node* rNode) { TapAt(CentreOf(rNode)); }
    bool LogHas(const std::string& rText) const;

    engine::MemoryStore store;
    engine::Runtime rt;
    engine::Loop loop;
};

/// A copy of the game's resources in a fresh temporary folder, for tests that add templates.
/// Returns the assets folder (holding resources/).
std::string CopyOfGameAssets();
