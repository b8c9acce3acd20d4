/*
 * Owns the single view controller and hands it out once built.
 */
#include "game/screens/ui_manager.h"

#include "engine/core/log.h"
#include "game/screens/ui_config.h"

void UIManager::Init(engine::Node* rUIRoot, std::function<void()> rOnInitComplete) {
    auto config = std::make_shared<UIConfig>();
    // Set before the controller receives the config, so the callback is in place whenever OnInit
    // runs.
    config->OnComplete = std::move(rOnInitComplete);
    mController = MG_Controller::InstantiateViewManager(config, rUIRoot);
    if (mController) mIsInit = true;
}

MG_Controller* UIManager::Instance() {
    if (!mIsInit) {
        engine::log::InfoText("UIManager Not Init");
        return nullptr;
    }
    return mController.get();
}

UIConfig* UIManager::Config() {
    return mController ? dynamic_cast<UIConfig*>(mController->GetConfig().get()) : nullptr;
}
