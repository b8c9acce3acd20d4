#include "game/screens/view_gaming_panel.h"

#include <string>

#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "game/core/game_data.h"
#include "game/player/backpack.h"
#include "game/player/player_controller.h"
#include "game/screens/game_manager.h"
#include "game/screens/money_counter.h"

ENGINE_COMPONENT(ViewGamingPanel);

void ViewGamingPanel::OnInitView() {
    mRestartBtn->onClick.AddListener([this] { OnRestartBtn(); });
    // Through GameManager, so that a stack change while no gaming panel is open shows nowhere.
    Backpack::refreshMoneyShow = [] {
        GameManager* game = GameManager::Instance();
        if (ViewGamingPanel* panel = game ? game->GamingPanel() : nullptr) panel->RefreshMoneyShow();
    };
}

void ViewGamingPanel::OnOpenView(const MG_ViewDataMap& rParameters) {
    RefreshMoneyShow();
    mBankShown = GameData::PlayerMoney();
    MoneyCounter::Jump(mBankAmount, mBankShown);
}

void ViewGamingPanel::Update() {
    const int banked = GameData::PlayerMoney();
    if (banked == mBankShown) return;
    mBankShown = banked;
    MoneyCounter::Show(mBankAmount, banked);
}

void ViewGamingPanel::RefreshMoneyShow() {
    GameData::CurGameMoney = PlayerController::Instance()->BackMoneyAmount() * GameData::PerMoneyValue();
    MoneyCounter::Show(mMoneyAmount, GameData::CurGameMoney);
}

void ViewGamingPanel::OnRestartBtn() {
    engine::Runtime::Get().Scenes().LoadScene(GameData::HotelScene(GameData::CurHotel()));
}
