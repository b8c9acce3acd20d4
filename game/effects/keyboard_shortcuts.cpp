/*
 * Passes a key press to the begin panel's own settings handler, so key and button share one path;
 * without a UI manager or a visible begin panel the key does nothing.
 */
#include "game/effects/keyboard_shortcuts.h"

#include "engine/app/runtime.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"
#include "game/screens/view_begin_panel.h"

void KeyboardShortcuts::Update() {
    if (!engine::GetInput().KeyPressed(kSettingsKey)) return;
    MG_Controller* ui = UIManager::Instance();
    auto* begin = ui ? ui->GetViewModule<ViewBeginPanel>(UIPanel::BeginPanel) : nullptr;
    if (begin && begin->GetNode()->ActiveInHierarchy()) begin->OnSettingBtnClick();
}

ENGINE_COMPONENT(KeyboardShortcuts);
