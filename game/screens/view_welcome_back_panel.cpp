/*
 * Shows the last away report and turns closing into the payout: the button only plays its sound
 * and closes the view, and OnCloseView does the collecting.
 */
#include "game/screens/view_welcome_back_panel.h"

#include <algorithm>

#include "engine/fx/sound.h"
#include "game/core/away_earnings.h"
#include "game/core/money_text.h"

ENGINE_COMPONENT(ViewWelcomeBackPanel);

// Each unit is a whole-number division of the one below, remainder dropped: 7500 s is 125 min, so
// "2 h 5 min"; 59 s still gives "1 min".
std::string ViewWelcomeBackPanel::AwayText(long long rSeconds) {
    const long long minutes = std::max(1LL, rSeconds / 60);
    const long long hours = minutes / 60;
    const long long days = hours / 24;
    if (days >= 2) return std::to_string(days) + " days";
    // Here hours is the full total, 24 to 47, so 25 hours reads "1 day 1 h".
    if (days == 1) return "1 day " + std::to_string(hours - 24) + " h";
    if (hours > 0 && minutes % 60 == 0) return std::to_string(hours) + " h";
    if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes % 60) + " min";
    return std::to_string(minutes) + " min";
}

void ViewWelcomeBackPanel::OnInitView() {
    mCollectBtn->onClick.AddListener([this] { OnClickCollectBtn(); });
}

void ViewWelcomeBackPanel::OnOpenView(const MG_ViewDataMap&) {
    const AwayEarnings::Report& report = AwayEarnings::LastReport();
    mAway->text = "You were away for " + AwayText(report.seconds);
    mEarned->text = MoneyShortText(report.earned);
}

void ViewWelcomeBackPanel::OnCloseView() {
    // However the panel goes, the earnings are laid.
    AwayEarnings::Collect();
}

void ViewWelcomeBackPanel::OnClickCollectBtn() {
    engine::PlaySound("coin");
    ViewConnector->CloseView();
}
