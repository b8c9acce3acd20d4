/*
 * Shows the carried and the banked money during play and asks before a restart. The two amounts
 * arrive differently: the backpack calls the hook set in OnInitView when its stack changes, while
 * Update polls the bank and compares it with mBankShown.
 */
#include "game/screens/view_gaming_panel.h"

#include <string>

#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_data.h"
#include "game/player/backpack.h"
#include "game/player/holdings.h"
#include "game/player/player_controller.h"
#include "game/screens/game_manager.h"
#include "game/screens/money_counter.h"

ENGINE_COMPONENT(ViewGamingPanel);

void ViewGamingPanel::OnInitView() {
    mRestartBtn->onClick.AddListener([this] { OnRestartBtn(); });
    mRestartYesBtn->onClick.AddListener([this] { OnRestartYesBtn(); });
    mRestartNoBtn->onClick.AddListener([this] { OnRestartNoBtn(); });
    // A tap on the dimmed play beside the card is a no.
    if (auto* dim = mRestartAsk->GetNode()->GetComponent<engine::Button>())
        dim->onClick.AddListener([this] { OnRestartNoBtn(); });
    // Through GameManager, so that a stack change while no gaming panel is open shows nowhere.
    Backpack::refreshMoneyShow = [] {
        // Nothing of this panel is captured, so the hook can outlive it; with no game or no open
        // panel the call does nothing.
        GameManager* game = GameManager::Instance();
        if (ViewGamingPanel* panel = game ? game->GamingPanel() : nullptr) panel->RefreshMoneyShow();
    };
}

void ViewGamingPanel::OnOpenView(const MG_ViewDataMap& rParameters) {
    RefreshMoneyShow();
    // Recorded together with the jump, so the first Update finds no difference and starts no
    // count.
    mBankShown = GameData::PlayerMoney();
    MoneyCounter::Jump(mBankAmount, mBankShown);
}

void ViewGamingPanel::Update() {
    const int banked = GameData::PlayerMoney();
    // Show is called only on a change, not again in each frame of a running count.
    if (banked == mBankShown) return;
    mBankShown = banked;
    MoneyCounter::Show(mBankAmount, banked);
}

void ViewGamingPanel::RefreshMoneyShow() {
    // Needs the player to exist already. Seven pieces worth 5 each give 35.
    GameData::CurGameMoney = PlayerController::Instance()->BackMoneyAmount() * GameData::PerMoneyValue();
    MoneyCounter::Show(mMoneyAmount, GameData::CurGameMoney);
}

void ViewGamingPanel::OnRestartBtn() {
    mRestartAsk->GetNode()->SetActive(true);
}

void ViewGamingPanel::OnRestartNoBtn() {
    mRestartAsk->GetNode()->SetActive(false);
}

bool ViewGamingPanel::IsAskingToRestart() const {
    // The question's own active flag is the state; no separate one is kept.
    return mRestartAsk->GetNode()->ActiveSelf();
}

void ViewGamingPanel::OnRestartYesBtn() {
    mRestartAsk->GetNode()->SetActive(false);
    // The new scene's avatar and piles start with what is held now.
    Holdings::Save();
    engine::Runtime::Get().Scenes().LoadScene(GameData::HotelScene(GameData::CurHotel()));
}
