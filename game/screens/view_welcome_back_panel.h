#pragma once
/// ViewWelcomeBackPanel: opened when a hotel starts after the player was away for more than a
/// minute and the staff earned something meanwhile (game/core/away_earnings.h): how long the
/// player was away, what the hotel earned, and COLLECT, which lays the earnings in the cash
/// piles (so does closing the panel any other way) and closes it.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui_framework/ui_framework.h"

class ViewWelcomeBackPanel : public MG_Module<ViewWelcomeBackPanel> {
public:
    static void Bind(MG_Binder<ViewWelcomeBackPanel>& b) {
        MG_BIND_PATH(b, "Card/Face/Away", mAway);
        MG_BIND_PATH(b, "Card/Face/Earned/Amount", mEarned);
        MG_BIND_PATH(b, "Card/Face/CollectBtn", mCollectBtn);
    }
    static void DeclareFields(engine::FieldList<ViewWelcomeBackPanel>& f) { f.Inherit<MG_AbstractModule>(); }

    /// "2 h 5 min", "45 min", "30 days" (whole minutes, hours, days; at least a minute).
    static std::string AwayText(long long rSeconds);

    void OnInitView() override;
    void OnOpenView(const MG_ViewDataMap& rParameters) override;
    void OnCloseView() override;
    void OnClickCollectBtn();

    engine::Text* mAway = nullptr;
    engine::Text* mEarned = nullptr;
    engine::Button* mCollectBtn = nullptr;
};
