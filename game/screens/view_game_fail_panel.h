#pragma once
/// ViewGameFailPanel: the level-failed screen. The title grows in at once, the skip button
/// 0.4 s after the panel opens and the retry button 2.4 s after. Skip moves on to the next
/// level, retry plays the same level again; both load the hotel anew.
#include "engine/sequence/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui_framework/ui_framework.h"

class ViewGameFailPanel : public MG_Module<ViewGameFailPanel> {
public:
    static constexpr float kGrowTime = 0.3f;
    /// From the title's start to the skip button's.
    static constexpr float kSkipDelay = 0.4f;
    /// From the skip button's start to the retry button's.
    static constexpr float kRetryDelay = 2.0f;

    static void Bind(MG_Binder<ViewGameFailPanel>& b) {
        MG_BIND_PATH(b, "Title", mTitle);
        MG_BIND_PATH(b, "SkipBtn", mSkipBtn);
        MG_BIND_PATH(b, "RetryBtn", mRetryBtn);
    }
    static void DeclareFields(engine::FieldList<ViewGameFailPanel>& f) { f.Inherit<MG_AbstractModule>(); }

    void OnInitView() override;
    /// Starts the entrance (it ends early if the panel is destroyed).
    void OnOpenView(const MG_ViewDataMap& rParameters) override { StartSequence(OpenSequence()); }

    /// The next level (GameData::StartNextLevel: level + 1, the hotel unbuilt), then the hotel again.
    void OnClickSkipBtn();
    /// The same level again.
    void OnClickRetryBtn();

    engine::RectTransform* mTitle = nullptr;
    engine::Button* mSkipBtn = nullptr;
    engine::Button* mRetryBtn = nullptr;

private:
    engine::Sequence OpenSequence();
};
