/*
 * Offers free clerk hires and paid stamina and speed levels for the staff. A click checks its
 * conditions, stores the new level through GameData, and then has RefreshPanel redraw captions,
 * costs and buttons from the stored values. ApplyHireLimit decides whether the hire button is
 * there at all, while SetUsable greys out a button that stays. ApplyHireLimit has to run before
 * RefreshPanel, which reads the hire button's active flag.
 */
#include "game/screens/view_hire_panel.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/kill_point.h"
#include "engine/fx/sound.h"
#include "game/core/game_data.h"
#include "game/core/money_text.h"
#include "game/core/level_manager.h"
#include "game/facilities/areas/hr_room.h"
#include "game/player/buy_team.h"
#include "game/player/player_controller.h"
#include "game/staff/hr_manager.h"

ENGINE_COMPONENT(ViewHirePanel);

namespace {

// Name of the child node that SetUsable switches and IsGreyed reads.
constexpr const char* kDisabledCover = "Disabled";
constexpr const char* kFreeNote = "FREE";
constexpr const char* kFullNote = "FULL";

/// Whether some station listed for clerks is bought and one of them has no worker: a hire
/// would place a clerk.
bool CanHire() {
    LevelManager* level = LevelManager::Instance();
    // These are the same conditions that OnClickHireBtn tests before it hires. Keep the two in
    // step, or the button will look usable while a tap does nothing.
    if (!level || !HRManager::Instance()) return false;
    for (auto& station : level->mNeedClerkObjs) {
        const BuyTeam* team = station ? station->GetComponent<BuyTeam>() : nullptr;
        // The first bought station settles the answer, because GetANeedClerkFacility is asked
        // about the level as a whole and not about this station.
        if (team && team->IsBought()) return level->GetANeedClerkFacility() != nullptr;
    }
    return false;
}

}  // namespace

void ViewHirePanel::Bind(MG_Binder<ViewHirePanel>& b) {
    MG_BIND_PATH(b, "HireBtn", mHireBtn);
    MG_BIND_PATH(b, "HireBtn/Level", mHireLevel);
    MG_BIND_PATH(b, "StaminaBtn", mStaminaBtn);
    MG_BIND_PATH(b, "StaminaBtn/Level", mStaminaLevel);
    MG_BIND_PATH(b, "StaminaBtn/Cost", mStaminaCost);
    MG_BIND_PATH(b, "SpeedBtn", mSpeedBtn);
    MG_BIND_PATH(b, "SpeedBtn/Level", mSpeedLevel);
    MG_BIND_PATH(b, "SpeedBtn/Cost", mSpeedCost);
    MG_BIND_PATH(b, "Money/Amount", mMoneyAmount);
    MG_BIND_PATH(b, "HireDone", mHireDone);
    MG_BIND_PATH(b, "HireBtn/CostPill/Free", mHireNote);
}

void ViewHirePanel::OnInitView() {
    mHireBtn->onClick.AddListener([this] { OnClickHireBtn(); });
    mStaminaBtn->onClick.AddListener([this] { OnClickStaminaBtn(); });
    mSpeedBtn->onClick.AddListener([this] { OnClickSpeedBtn(); });
}

void ViewHirePanel::OnOpenView(const MG_ViewDataMap& rParameters) {
    ApplyHireLimit();
    RefreshPanel();
}

void ViewHirePanel::ApplyHireLimit() {
    PlayerController* player = PlayerController::Instance();
    const HRRoom* room = player ? player->curHrRoom.Get() : nullptr;
    if (!room) return;  // opened away from any staff room: no limit
    const int hireLevel = GameData::HireLevel();
    bool hide = false;
    // The room the player stands in sets the limit. Room 0 still offers a hire at
    // kFirstRoomHireLimit itself and hides the button one level above it; room 1 hides it once the
    // level reaches the number of clerk stations, so with 5 stations at level 5. Other rooms set
    // no limit.
    switch (room->index) {
        case 0:
            hide = hireLevel > kFirstRoomHireLimit;
            break;
        case 1: {
            const LevelManager* level = LevelManager::Instance();
            hide = level && hireLevel >= static_cast<int>(level->mNeedClerkObjs.size());
            break;
        }
        default:
            break;
    }
    // This method only hides the button; it does not bring it back when the limit no longer
    // applies.
    if (hide) mHireBtn->GetNode()->SetActive(false);
}

void ViewHirePanel::RefreshPanel() {
    const HRManager* staff = HRManager::Instance();
    // Without a staff manager the costs read as 0, so the staff test further down is what keeps
    // the upgrade buttons disabled.
    const int staminaCost = staff ? staff->GetCost(EHRAbilityType::Stamina) : 0;
    const int speedCost = staff ? staff->GetCost(EHRAbilityType::Speed) : 0;
    const int money = GameData::PlayerMoney();

    mHireLevel->text = fmt::format("LV.{0}", GameData::HireLevel());
    mStaminaLevel->text = fmt::format("LV.{0}", GameData::StaminaLevel());
    mStaminaCost->text = MoneyShortText(staminaCost);
    mSpeedLevel->text = fmt::format("LV.{0}", GameData::SpeedLevel());
    mSpeedCost->text = MoneyShortText(speedCost);
    // The money label, the hire note and the done sign may be absent from the template; the other
    // bound nodes are required.
    if (mMoneyAmount) mMoneyAmount->text = MoneyShortText(money);

    const bool canHire = CanHire();
    SetUsable(mHireBtn, canHire);
    if (mHireNote) mHireNote->text = canHire ? kFreeNote : kFullNote;
    // Money equal to the cost is enough: 100 held buys a level that costs 100.
    SetUsable(mStaminaBtn, staff && money >= staminaCost);
    SetUsable(mSpeedBtn, staff && money >= speedCost);
    // Shown exactly while the hire button is hidden, so one of the two is always in place.
    if (mHireDone) mHireDone->SetActive(!mHireBtn->GetNode()->ActiveSelf());
}

void ViewHirePanel::OnClickHireBtn() {
    LevelManager* level = LevelManager::Instance();
    HRManager* staff = HRManager::Instance();
    if (!level || !staff) return;
    for (auto& station : level->mNeedClerkObjs) {
        const BuyTeam* team = station ? station->GetComponent<BuyTeam>() : nullptr;
        if (!team || !team->IsBought()) continue;
        // Every open station already has a worker: nothing is hired, nothing changes.
        if (!level->GetANeedClerkFacility()) return;
        // Raised before ApplyHireLimit reads it, so the hire that reaches the limit also removes
        // the button.
        GameData::SetHireLevel(GameData::HireLevel() + 1);
        staff->HireClerk();
        engine::PlaySound("purchase");
        ApplyHireLimit();
        RefreshPanel();
        // One tap hires one clerk, however many stations are waiting.
        return;
    }
}

void ViewHirePanel::OnClickStaminaBtn() {
    BuyUpgrade(EHRAbilityType::Stamina, "StaminaLevel");
}

void ViewHirePanel::OnClickSpeedBtn() {
    BuyUpgrade(EHRAbilityType::Speed, "SpeedLevel");
}

void ViewHirePanel::BuyUpgrade(EHRAbilityType rType, std::string_view rLevelKey) {
    HRManager* staff = HRManager::Instance();
    if (!staff) return;
    // The money and the level it buys are one write: a stop in between loses neither.
    if (!GameData::BuyStaffLevel(rLevelKey, staff->GetCost(rType))) return;
    engine::KillPoint("StaffLevelBought");
    engine::PlaySound("purchase");
    // Paying for one upgrade can put the other out of reach: with 100 held and both at 60, buying
    // one leaves 40 and greys out the other if it still costs 60.
    RefreshPanel();
    // Called after the purchase is stored, so the new level is already in GameData.
    staff->RefreshLevel();
}

void ViewHirePanel::SetUsable(engine::Button* rButton, bool rUsable) {
    rButton->interactable = rUsable;
    // The cover is optional; without it the button is still disabled, but nothing is drawn over
    // it.
    if (engine::Node* cover = rButton->GetNode()->Find(kDisabledCover)) cover->SetActive(!rUsable);
}

bool ViewHirePanel::IsGreyed(const engine::Button* rButton) {
    const engine::Node* cover = rButton->GetNode()->Find(kDisabledCover);
    // Both signs have to agree, so a disabled button that has no cover does not count as greyed.
    return !rButton->interactable && cover && cover->ActiveSelf();
}
