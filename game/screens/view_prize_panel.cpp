/*
 * Passes the player on from the prize to the complete screen's multiplier part, through a handler
 * registered by name during static initialisation.
 */
#include "game/screens/view_prize_panel.h"

#include "game/screens/ui_button_call.h"
#include "game/screens/view_game_complete_panel.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"

ENGINE_COMPONENT(ViewPrizePanel);

static const bool kViewPrizePanelCalls [[maybe_unused]] = UIButtonCall::Methods<ViewPrizePanel>(
    "ViewPrizePanel", {{"OnClickCollectPrizeBtn", &ViewPrizePanel::OnClickCollectPrizeBtn}});

void ViewPrizePanel::OnClickCollectPrizeBtn() {
    if (auto* complete =
            UIManager::Instance()->GetViewModule<ViewGameCompletePanel>(UIPanel::GameCompletePanel))
        complete->OpenMultiplePartUI();
    // Runs whether or not the complete screen was found, so the prize panel does not stay open.
    ViewConnector->CloseView();
}
