#pragma once
/// ViewHirePanel: the staff room's screen, open while the avatar stands in a staff room's hire
/// trigger. Three buttons: hire a clerk (free, onto the first open station without a worker),
/// and the stamina and speed upgrades, each showing its level and the upgrades their price,
/// paid from the banked money. A button the player cannot use now (no money enough, no free
/// station) looks greyed and ignores taps.
///
/// Staff room 0 stops offering hiring once three clerks are hired in all (hire level above 3);
/// staff room 1 once the hire level reaches the number of stations listed for clerks. Every
/// opening makes a fresh panel, so the hire button shows again whenever the limit allows.
#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/staff/hr_manager.h"
#include "game/ui_framework/ui_framework.h"

class ViewHirePanel : public MG_Module<ViewHirePanel> {
public:
    /// Hire levels above this hide staff room 0's hire button.
    static constexpr int kFirstRoomHireLimit = 3;

    static void Bind(MG_Binder<ViewHirePanel>& b);
    static void DeclareFields(engine::FieldList<ViewHirePanel>& f) { f.Inherit<MG_AbstractModule>(); }

    /// Attaches the three click handlers.
    void OnInitView() override;
    /// The hire limit of the current staff room, then the labels; the view data is ignored.
    void OnOpenView(const MG_ViewDataMap& rParameters) override;

    engine::Button* mHireBtn = nullptr;
    engine::Text* mHireLevel = nullptr;
    engine::Button* mStaminaBtn = nullptr;
    engine::Text* mStaminaLevel = nullptr;
    engine::Text* mStaminaCost = nullptr;
    engine::Button* mSpeedBtn = nullptr;
    engine::Text* mSpeedLevel = nullptr;
    engine::Text* mSpeedCost = nullptr;
    /// The banked money, as the upgrades spend it.
    engine::Text* mMoneyAmount = nullptr;
    /// Shown in the hire button's place once this room has nobody more to hire.
    engine::Node* mHireDone = nullptr;
    /// The hire button's note: "FREE", or "FULL" while every open station has a worker.
    engine::Text* mHireNote = nullptr;

    /// Whether the button looks greyed (its "Disabled" cover shows).
    static bool IsGreyed(const engine::Button* rButton);

private:
    void ApplyHireLimit();
    void RefreshPanel();
    void OnClickHireBtn();
    void OnClickStaminaBtn();
    void OnClickSpeedBtn();
    /// Pays the next level of rType from the banked money, if it pays.
    void BuyUpgrade(EHRAbilityType rType, std::string_view rLevelKey);
    /// Shows rButton usable or greyed.
    static void SetUsable(engine::Button* rButton, bool rUsable);
};
