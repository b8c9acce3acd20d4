/*
 * Runs the flow of a hotel scene from its first frame to its teardown. Start brings up the views
 * and subscribes to the store's events, then each fixed step polls the purchase teams until the
 * hotel is finished. From there control goes one of two ways: WinAfterPause marks the win and
 * opens the complete screen, or, if that mark was already set, MoveToNextLevel runs directly. The
 * level itself changes only in OnDestroy, which reads the pending flag and reward MoveToNextLevel
 * left behind.
 */
#include "game/screens/game_manager.h"

#include <utility>

#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/core/log.h"
#include "game/core/away_earnings.h"
#include "game/core/event_center.h"
#include "game/core/game_data.h"
#include "game/core/level_manager.h"
#include "game/effects/area_banner.h"
#include "game/effects/effect_manager.h"
#include "game/effects/hotel_effects.h"
#include "game/player/buy_team.h"
#include "game/player/player_controller.h"
#include "game/player/skin_look.h"
#include "game/screens/ui_config.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"
#include "game/screens/view_game_complete_panel.h"
#include "game/screens/view_gaming_panel.h"

ENGINE_COMPONENT(GameManager);

void GameManager::DeclareFields(engine::FieldList<GameManager>& f) {
    // The panel paths come from UIPanel's own table, so a panel added there is loaded with no
    // change here.
    f.Inherit<Singleton_Mono<GameManager>>().NeedsNodeInScene("Canvas").LoadsTemplates([] {
        std::vector<std::string> paths{HotelEffects::kTemplatePath};
        for (const std::string& panel : UIPanel::GetAllPanelTable()) paths.push_back(UIConfig::AB_UIPath + "/" + panel);
        return paths;
    });
}

void GameManager::Start() {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.targetFrameRate = kTargetFrameRate;
    // Comes before the UIManager::Instance() call below, which is used without a null check.
    UIManager::Init(rt.GetWorld().FindNode("Canvas"), nullptr);
    HotelEffects::Ensure();
    UIManager::Instance()->OpenView(UIPanel::BeginPanel);
    AddEvent();
}

void GameManager::Update() {
    const engine::Runtime& rt = engine::Runtime::Get();
    if (!rt.devMode) return;
    if (engine::GetInput().KeyPressed(kFailKey)) GameFail();
    if (engine::GetInput().KeyPressed(kCompleteKey)) GameComplete();
}

void GameManager::FixedUpdate() {
    if (!mCameBack) {
        // Every start step has run: the clerks hold their stations, the piles are restored.
        mCameBack = true;
        // Sits above the mIsWon check, so the time away is also counted for a hotel that loads
        // already finished.
        if (AwayEarnings::ComeBack().pieces > 0)
            UIManager::Instance()->OpenView(UIPanel::WelcomeBackPanel, kWelcomeBackLayer);
    }
    if (mIsWon) return;
    // Filled once. A hotel without teams searches again on each fixed step and never counts as
    // finished.
    if (mAllBuyTeams.empty()) {
        // Every facility has restored its purchases by the first step; inactive zones' teams count too.
        for (BuyTeam* team : GetWorld()->FindAll<BuyTeam>(true)) mAllBuyTeams.emplace_back(team);
    }
    if (!IsHotelFinished()) return;
    // Set before either path starts, so the steps that follow return early and the win runs once.
    mIsWon = true;
    // True when an earlier visit showed the complete screen but the level was not moved on.
    if (GameData::IsLevelWon()) {
        engine::log::Info("The hotel of level {} is finished and its win was shown: on to the next level",
                          GameData::CurGameLevel() + 1);
        MoveToNextLevel(ViewGameCompletePanel::BaseReward());
        return;
    }
    engine::log::Info("Level {} won: every purchase of the hotel is bought", GameData::CurGameLevel() + 1);
    StartSequence(WinAfterPause());
}

bool GameManager::IsHotelFinished() const {
    // Without this check the loop below would pass over an empty list and report a win. A team
    // whose handle has gone null does not hold the win back.
    if (mAllBuyTeams.empty()) return false;
    for (const auto& team : mAllBuyTeams)
        if (team && !team->IsBought()) return false;
    return true;
}

engine::Sequence GameManager::WinAfterPause() {
    co_await engine::Wait{kWinPause};
    // Marked only after the pause: if the scene ends during the wait, the next load finds the
    // hotel finished but unmarked and shows the win again.
    GameData::SetLevelWon(true);
    GameComplete();
}

void GameManager::AddEvent() {
    // The callbacks are kept as members because RemoveEvent has to hand the same ones back to the
    // bus.
    mOnUnlockSkinItem = CallBack<int>([](int rIndex) { GameData::UnlockSkin(rIndex); });
    mOnSkinItemClick = CallBack<int>([](int rIndex) {
        GameData::SetCurSelectSkinIndex(rIndex);
        SkinLook::WornSkinChanged();
    });
    mOnClosedStorePanel =
        CallBack<>([] { UIManager::Instance()->OpenViewAndCloseOther(UIPanel::BeginPanel, true); });
    EventCenter::AddListener(GameEventType::UnlockSkinItem, mOnUnlockSkinItem);
    EventCenter::AddListener(GameEventType::SkinItemClick, mOnSkinItemClick);
    EventCenter::AddListener(GameEventType::OnClosedStorePanel, mOnClosedStorePanel);
    mListening = true;
}

void GameManager::OnDestroy() {
    // The bus outlives the scene: a hotel loaded again must not hear the store twice.
    RemoveEvent();
    // Without a pending move, as when LoadSceneByLevel reloads the hotel, the teardown leaves the
    // level as it is.
    if (mNextLevelPending) {
        mNextLevelPending = false;
        GameData::StartNextLevel(mNextLevelReward);
    }
}

void GameManager::MoveToNextLevel(int rReward) {
    // The first call wins: a second one in the same scene neither loads again nor replaces the
    // reward.
    if (mNextLevelPending) return;
    mNextLevelPending = true;
    // CurGameLevel still gives the old level here, hence the + 1 below: at index 4 the scene asked
    // for is that of index 5.
    mNextLevelReward = rReward;
    // The level moves on as this hotel is torn down (OnDestroy): the scene to load is already
    // the next level's.
    engine::Runtime::Get().Scenes().LoadScene(GameData::HotelScene(GameData::HotelOfLevel(GameData::CurGameLevel() + 1)));
}

void GameManager::RemoveEvent() {
    // Makes the call harmless when AddEvent never ran or the listeners are already gone.
    if (!mListening) return;
    mListening = false;
    EventCenter::RemoveListener(GameEventType::UnlockSkinItem, mOnUnlockSkinItem);
    EventCenter::RemoveListener(GameEventType::SkinItemClick, mOnSkinItemClick);
    EventCenter::RemoveListener(GameEventType::OnClosedStorePanel, mOnClosedStorePanel);
}

void GameManager::GameStart() {
    MG_Controller* ui = UIManager::Instance();
    ui->OpenViewAndCloseOther(UIPanel::GamingPanel, true);
    // Fetched after the panel is opened; until then GamingPanel() gives null.
    mGamingPanel = ui->GetViewModule<ViewGamingPanel>(UIPanel::GamingPanel);
    // Play opens with the hotel's name.
    const LevelManager* level = LevelManager::Instance();
    if (AreaBanner* banner = AreaBanner::Instance(); banner && level && !level->hotelTitle.empty())
        banner->Welcome(level->hotelTitle);
}

void GameManager::GameFail() {
    UIManager::Instance()->OpenViewAndCloseOther(UIPanel::GameFailPanel, true);
}

// Also reached by the development key, which sets neither mIsWon nor the saved mark, so the real
// win can still follow.
void GameManager::GameComplete() {
    UIManager::Instance()->OpenViewAndCloseOther(UIPanel::GameCompletePanel, true);
    // A rainbow over the innkeeper for the won level.
    if (EffectManager* fx = EffectManager::Instance(); fx && PlayerController::Instance())
        fx->PlayEffectByPool(EffectType::WinRainbow, PlayerController::Instance()->GetNode()->Position() + engine::Vec3(0, 0, 3),
                             engine::Quat(1, 0, 0, 0));
}

// rAction is taken by value so that the sequence owns it across the wait; an empty one is skipped.
engine::Sequence GameManager::DelayToDo(float rTime, std::function<void()> rAction) {
    co_await engine::Wait{rTime};
    if (rAction) rAction();
}

void GameManager::LoadSceneByLevel() {
    engine::Runtime::Get().Scenes().LoadScene(GameData::HotelScene(GameData::CurHotel()));
}
