/*
 * Builds the list of panel names afresh for each caller.
 */
#include "game/screens/ui_panel.h"

std::vector<std::string> UIPanel::GetAllPanelTable() {
    return {BeginPanel, GamingPanel, GameCompletePanel, GameFailPanel, StorePanel, PrizePanel, HirePanel, WelcomeBackPanel};
}
