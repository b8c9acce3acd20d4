/*
 * Wires both buttons to GameManager and plays the entrance as a coroutine, in which the waits set
 * when each tween starts and nothing waits for a tween to finish.
 */
#include "game/screens/view_game_fail_panel.h"

#include "engine/app/runtime.h"
#include "game/core/game_data.h"
#include "game/screens/game_manager.h"

ENGINE_COMPONENT(ViewGameFailPanel);

void ViewGameFailPanel::OnInitView() {
    mSkipBtn->onClick.AddListener([this] { OnClickSkipBtn(); });
    mRetryBtn->onClick.AddListener([this] { OnClickRetryBtn(); });
}

engine::Sequence ViewGameFailPanel::OpenSequence() {
    engine::Node* title = mTitle->GetNode();
    engine::Node* skip = mSkipBtn->GetNode();
    engine::Node* retry = mRetryBtn->GetNode();
    // Everything shrinks to nothing before the first wait, so no button shows at full size before
    // its turn.
    for (engine::Node* n : {title, skip, retry}) n->SetLocalScale(engine::Vec3(0.0f));
    engine::Tweens().Scale(title, 1.0f, kGrowTime);
    co_await engine::Wait{kSkipDelay};
    engine::Tweens().Scale(skip, 1.0f, kGrowTime).SetEase(engine::Ease::OutBack);
    // Counts from the start of the skip tween: skip is fully grown at 0.7 s, retry only starts at
    // 2.4 s.
    co_await engine::Wait{kRetryDelay};
    engine::Tweens().Scale(retry, 1.0f, kGrowTime).SetEase(engine::Ease::OutBack);
}

void ViewGameFailPanel::OnClickSkipBtn() {
    // The next level is a new build-up of the hotel, set up in one go with the level number.
    GameManager::Instance()->MoveToNextLevel(0);
}

void ViewGameFailPanel::OnClickRetryBtn() {
    GameManager::Instance()->LoadSceneByLevel();
}
