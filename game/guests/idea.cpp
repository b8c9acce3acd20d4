/*
 * Runs a guest's thought bubble, either on its own timers through Show or on demand through Urge
 * and Ask. Show advances by one fixed step a call, so its timing holds only when it is called once
 * per fixed step. All paths switch the background and the icon node together.
 */
#include "game/guests/idea.h"

#include "engine/app/runtime.h"

namespace {
// Odds of the bubble being on screen at each draw: shown when the draw is above this.
constexpr float kShowAbove = 0.5f;
}  // namespace

void Idea::DeclareFields(engine::FieldList<Idea>& f) {
    f.Field("dialogBG", &Idea::dialogBG)
        .Field("ideaIcon", &Idea::ideaIcon)
        .Field("allIdeaIcons", &Idea::allIdeaIcons)
        .Field("mDelayTime", &Idea::mDelayTime)
        .Field("mChangeTime", &Idea::mChangeTime);
}

void Idea::Show() {
    if (!mIsShowing) {
        mCountTime += engine::Time::kFixedDeltaTime;
        if (!(mCountTime > mDelayTime)) return;
        // Set even when the draw below leaves the bubble hidden, so the start delay is not run
        // again until Close.
        mIsShowing = true;
        if (engine::GetRandom().Value() > kShowAbove) {
            mIconIndex = RandomIconIndex();
            ShowIcon(mIconIndex);
        }
        return;
    }
    mChangeCountTime += engine::Time::kFixedDeltaTime;
    if (!(mChangeCountTime > mChangeTime)) return;
    mChangeCountTime = 0;
    if (engine::GetRandom().Value() > kShowAbove) {
        // This icon is not stored in mIconIndex, so a later Urge may see a mismatch and pick anew.
        ShowIcon(RandomIconIndex());
    } else {
        Hide();
    }
}

void Idea::Urge() {
    // Repeated calls keep the same icon instead of flickering; an icon set by Ask that differs
    // from the picked one is replaced.
    if (IsBubbleVisible() && ideaIcon->icon == allIdeaIcons[static_cast<size_t>(mIconIndex)]) return;
    mIconIndex = RandomIconIndex();
    ShowIcon(mIconIndex);
}

void Idea::Ask(const std::string& rIcon) {
    dialogBG->SetActive(true);
    ideaIcon->GetNode()->SetActive(true);
    ideaIcon->icon = rIcon;
}

void Idea::Close() {
    mIsShowing = false;
    mCountTime = 0;
    Hide();
}

bool Idea::IsBubbleVisible() const {
    return dialogBG->ActiveSelf() && ideaIcon->GetNode()->ActiveSelf();
}

int Idea::RandomIconIndex() const {
    // The result indexes allIdeaIcons unchecked, so the list must hold at least one icon.
    return engine::GetRandom().Range(0, static_cast<int>(allIdeaIcons.size()));
}

void Idea::ShowIcon(int rIndex) {
    dialogBG->SetActive(true);
    ideaIcon->GetNode()->SetActive(true);
    ideaIcon->icon = allIdeaIcons[static_cast<size_t>(rIndex)];
}

void Idea::Hide() {
    dialogBG->SetActive(false);
    ideaIcon->GetNode()->SetActive(false);
}

ENGINE_COMPONENT(Idea);
