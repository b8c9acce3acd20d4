#pragma once
/// GameManager: the hotel scene's game flow. On start it sets the frame rate to 120, builds the
/// view controller over the scene node "Canvas" (UIManager), opens the begin panel and listens
/// to the store's events on the EventCenter. GameStart, GameFail and GameComplete move between
/// the screens; LoadSceneByLevel plays the level's hotel again.
///
/// A level is won on the fixed step on which the last purchase team of the hotel (every BuyTeam
/// of the scene, those of zones not open yet included) is bought: after kWinPause, which lets
/// the purchase be seen, the level-complete screen opens, and the save remembers that it did
/// ("LevelWon"). A hotel loaded finished whose win was already shown opens no second screen:
/// it moves on to the next level at once, with the next button's flat reward.
///
/// Development keys (--dev): "F" opens the level-failed screen, "C" the level-complete screen.
#include <functional>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/sequence/sequence.h"
#include "game/core/callback.h"
#include "game/core/singleton_mono.h"
#include "game/screens/e_game_status.h"

class BuyTeam;
class ViewGamingPanel;

class GameManager : public Singleton_Mono<GameManager> {
public:
    static constexpr int kTargetFrameRate = 120;
    /// The welcome-back panel's sort layer: over the begin panel.
    static constexpr int kWelcomeBackLayer = 5;
    static constexpr const char* kFailKey = "F";
    static constexpr const char* kCompleteKey = "C";

    /// The scene holds the "Canvas" the panels open on; every panel's template and the hotel's
    /// effects are loaded while the game runs.
    static void DeclareFields(engine::FieldList<GameManager>& f);

    /// Seconds from the last purchase to the level-complete screen.
    static constexpr float kWinPause = 1.5f;

    void Start() override;
    void Update() override;
    /// Watches for the hotel being finished.
    /// The first fixed step: what the staff earned while the player was away, and the
    /// welcome-back panel when they earned something (game/core/away_earnings.h). Then the
    /// check for the finished hotel.
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Subscribes the store's three events: skin unlocked, skin chosen, store closed.
    void AddEvent();
    /// Play starts: the gaming panel, every other panel closed.
    void GameStart();
    /// The level-failed screen, every other panel closed.
    void GameFail();
    /// The level-complete screen, every other panel closed.
    void GameComplete();
    /// A sequence that waits rTime seconds, then calls rAction once; the caller starts it.
    engine::Sequence DelayToDo(float rTime, std::function<void()> rAction);
    /// Loads the scene of the level's hotel again (the level under way goes on).
    void LoadSceneByLevel();
    /// Moves on to the next level with rReward banked (GameData::StartNextLevel) and loads the
    /// hotel. The save changes only as the old hotel is taken down at the end of the frame, so
    /// nothing of it still running this frame can write its building state into the new level.
    void MoveToNextLevel(int rReward);
    bool IsMovingToNextLevel() const { return mNextLevelPending; }

    /// Every purchase team of the hotel is bought (false for a hotel without any).
    bool IsHotelFinished() const;
    /// The hotel was found finished (the win is under way or done).
    bool IsLevelWon() const { return mIsWon; }

    /// The open gaming panel's module; null while it is not open.
    ViewGamingPanel* GamingPanel() const { return mGamingPanel.Get(); }
    EGameStatus CurStatus() const { return mCurStatus; }
    void SetCurStatus(EGameStatus rStatus) { mCurStatus = rStatus; }

private:
    void RemoveEvent();
    engine::Sequence WinAfterPause();

    engine::Handle<ViewGamingPanel> mGamingPanel;
    EGameStatus mCurStatus = EGameStatus::None;
    CallBack<int> mOnUnlockSkinItem;
    CallBack<int> mOnSkinItemClick;
    CallBack<> mOnClosedStorePanel;
    bool mListening = false;
    std::vector<engine::Handle<BuyTeam>> mAllBuyTeams;
    bool mIsWon = false;
    bool mCameBack = false;  // the time away is counted
    bool mNextLevelPending = false;
    int mNextLevelReward = 0;
};
