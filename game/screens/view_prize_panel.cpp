#include "game/screens/view_prize_panel.h"

#include "game/screens/ui_button_call.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"

ENGINE_COMPONENT(ViewPrizePanel);

static const bool kViewPrizePanelCalls [[maybe_unused]] = UIButtonCall::Methods<ViewPrizePanel>(
    "ViewPrizePanel", {{"OnClickCollectPrizeBtn", &ViewPrizePanel::OnClickCollectPrizeBtn}});

void ViewPrizePanel::OnClickCollectPrizeBtn() {
    if (auto* complete = UIManager::Instance()->GetView<MG_ModuleConnector>(UIPanel::GameCompletePanel))
        for (MG_AbstractModule* module : complete->Modules())
            if (auto* multiple = dynamic_cast<IMultiplePartUI*>(module)) {
                multiple->OpenMultiplePartUI();
                break;
            }
    ViewConnector->CloseView();
}
