#pragma once
/// UIManager: holds the game's one view controller, built by GameManager over the scene's UI
/// root "Canvas" when the hotel starts. Panels open and close each other through
/// UIManager::Instance():
///
///   UIManager::Instance()->OpenViewAndCloseOther(UIPanel::GamingPanel, true);
#include <functional>
#include <memory>

#include "engine/scene/node.h"
#include "game/ui_framework/mg_controller.h"

class UIConfig;

class UIManager {
public:
    UIManager() = delete;

    /// Builds the controller over rUIRoot with a new UIConfig whose OnComplete is
    /// rOnInitComplete. A later call (the hotel loaded again) replaces the controller.
    static void Init(engine::Node* rUIRoot, std::function<void()> rOnInitComplete);
    /// The controller once Init has run; before that the line "UIManager Not Init" and null.
    static MG_Controller* Instance();
    /// Whether Init has run (asks quietly).
    static bool IsInit() { return mIsInit; }
    /// The configuration of the current controller (null before Init).
    static UIConfig* Config();

private:
    static inline std::unique_ptr<MG_Controller> mController;
    static inline bool mIsInit = false;
};
