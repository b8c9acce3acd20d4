#pragma once
/// ViewGamingPanel: the screen during play: the value of the money the avatar carries, the
/// banked money below it (tips come in as the innkeeper collects) and a restart button. The
/// carried stack refreshes it whenever it changes (Backpack's refreshMoneyShow, which this
/// panel sets to GameManager's open gaming panel).
///
/// The restart button asks first ("Restart this level?"): YES saves what the player holds
/// (the carried stack, the piles) and plays the hotel again, which starts with it; NO, or a
/// tap beside the question, goes back to play.
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui_framework/ui_framework.h"

class ViewGamingPanel : public MG_Module<ViewGamingPanel> {
public:
    static void Bind(MG_Binder<ViewGamingPanel>& b) {
        MG_BIND_PATH(b, "RestartBtn", mRestartBtn);
        MG_BIND_PATH(b, "Money/Amount", mMoneyAmount);
        MG_BIND_PATH(b, "Bank/Amount", mBankAmount);
        MG_BIND_PATH(b, "RestartAsk", mRestartAsk);
        MG_BIND_PATH(b, "RestartAsk/Card/Face/RestartYesBtn", mRestartYesBtn);
        MG_BIND_PATH(b, "RestartAsk/Card/Face/RestartNoBtn", mRestartNoBtn);
    }
    static void DeclareFields(engine::FieldList<ViewGamingPanel>& f) { f.Inherit<MG_AbstractModule>(); }

    /// Attaches the restart handler and points the carried stack's refresh at the gaming panel.
    void OnInitView() override;
    void OnOpenView(const MG_ViewDataMap& rParameters) override;
    /// Counts the banked money up to its new amount when a tip comes in or an upgrade is paid.
    void Update() override;

    /// GameData::CurGameMoney = carried pieces × GameData::PerMoneyValue(), shown in the label.
    void RefreshMoneyShow();
    /// Asks whether to restart the level.
    void OnRestartBtn();
    /// YES: the holdings saved, the hotel's scene again.
    void OnRestartYesBtn();
    /// NO: the question goes.
    void OnRestartNoBtn();
    bool IsAskingToRestart() const;

    engine::Button* mRestartBtn = nullptr;
    engine::Text* mMoneyAmount = nullptr;
    engine::Text* mBankAmount = nullptr;
    engine::RectTransform* mRestartAsk = nullptr;
    engine::Button* mRestartYesBtn = nullptr;
    engine::Button* mRestartNoBtn = nullptr;

private:
    int mBankShown = -1;
};
