/*
 * Drives the tutorial hand as a small state machine. Start decides whether there is anything to
 * teach and creates the hand hidden. Each LateUpdate during play first lets Advance move the step
 * on from what the player has done, then finds that step's target in the guide situation and
 * places the hand there, or hides it when there is no target. An open station ends the early steps
 * and is recorded in the store.
 */
#include "game/effects/tutorial_hand.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/store/store.h"
#include "game/core/level_manager.h"
#include "game/effects/guide_arrow.h"
#include "game/player/guide_target.h"
#include "game/player/player_controller.h"

namespace {

bool AnyStationOpen() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return false;
    for (auto& station : level->mNeedClerkArray)
        if (station && station->IsEnabled()) return true;
    return false;
}

/// The first target of a kind in the situation (the guide's choice when it is of that kind).
bool TargetOf(GuideTargetKind rKind, engine::Vec3& rOut) {
    // The situation is gathered afresh on each call, so the hand follows targets that change. The
    // guide's own choice wins; the fallbacks below apply only when it chose another kind.
    const GuideSituation s = GatherGuideSituation(engine::GetWorld());
    const GuideTarget chosen = ChooseGuideTarget(s);
    if (chosen.kind == rKind) {
        rOut = chosen.position;
        return true;
    }
    if (rKind == GuideTargetKind::CashPile) {
        // Starting from 0 means empty piles never win: piles of 0, 30 and 50 give the one with 50,
        // and all-empty piles give no target.
        int best = 0;
        for (auto& p : s.piles)
            if (p.money > best) best = p.money, rOut = p.position;
        return best > 0;
    }
    if (rKind == GuideTargetKind::Pad) {
        // The start value 1 << 30 doubles as "no pad found", so a pad counts only if its remaining
        // price is below that.
        int cheapest = 1 << 30;
        for (auto& p : s.pads)
            if (p.remaining < cheapest) cheapest = p.remaining, rOut = p.position;
        return cheapest < (1 << 30);
    }
    if (rKind == GuideTargetKind::WorkCircle && !s.freeWorkCircles.empty()) {
        rOut = s.freeWorkCircles.front();
        return true;
    }
    return false;
}

}  // namespace

void TutorialHand::Start() {
    engine::Runtime& rt = engine::Runtime::Get();
    // Either the saved mark or an already open station is enough to skip the tutorial.
    const bool done = rt.GetStore().GetInt(kDoneKey, 0) != 0 || AnyStationOpen();
    mStep = done ? ETutorialStep::Done : ETutorialStep::Drag;
    if (done) return;
    auto tmpl = rt.GetResources().Load(kHandPrefab);
    if (!tmpl) {
        // With no hand to show, the tutorial ends for this run, but the save is not marked.
        mStep = ETutorialStep::Done;
        return;
    }
    mHand = engine::InstantiateTemplate(rt.GetWorld(), rt.GetResources(), *tmpl, GetNode());
    rt.GetResources().Release(kHandPrefab);
    mHand->SetLocalScale(engine::Vec3(1.5f));
    mHand->SetActive(false);
}

void TutorialHand::OnDestroy() {}

bool TutorialHand::HandShown() const { return mHand && mHand->ActiveSelf(); }

void TutorialHand::SetGesture(const char* rGesture) {
    // The trigger fires only when the gesture changes. ShowAt runs every frame, and firing it each
    // time could keep restarting the animation.
    if (mGesture == rGesture) return;
    mGesture = rGesture;
    if (auto* anim = mHand->GetComponent<engine::Animator>()) anim->SetTrigger(engine::Animator::StringToHash(rGesture));
}

void TutorialHand::ShowAt(engine::Vec3 rWorld, const char* rGesture, float rLift) {
    mHand->SetActive(true);
    SetGesture(rGesture);
    // Fingers down, the back of the hand to the camera, the tip just above the spot.
    mHand->SetPosition(rWorld + engine::Vec3(0.25f, 2.5f + rLift, 0.35f));
    mHand->SetEulerAngles({160.0f, 0.0f, -15.0f});
}

void TutorialHand::Advance() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    switch (mStep) {
        case ETutorialStep::Drag: {
            const engine::Vec3 p = player->GetNode()->Position();
            // The starting point is taken on the first frame in play, not in Start, so the
            // distance is measured from where the avatar stands when play begins.
            if (!mDragStartSet) {
                mDragStart = p;
                mDragStartSet = true;
            }
            if (glm::distance(p, mDragStart) > kDragLearnt) mStep = ETutorialStep::Pile;
            break;
        }
        case ETutorialStep::Pile:
            if (player->BackMoneyAmount() > 0) mStep = ETutorialStep::Pad;
            break;
        case ETutorialStep::Pad:
            // Carrying money does not finish this step; only the station check after the switch
            // moves it on.
            break;
        case ETutorialStep::WorkCircle:
            if (player->CurWorkFacility()) mStep = ETutorialStep::Done;
            break;
        case ETutorialStep::Done:
            break;
    }
    // Relies on the enum's order: Drag, Pile and Pad all jump straight to WorkCircle when a
    // station opens, even if steps between were not shown. WorkCircle and Done are left alone.
    if (mStep < ETutorialStep::WorkCircle && AnyStationOpen()) {
        // Saved here rather than at Done, so quitting during the WorkCircle step does not bring
        // the tutorial back in the next run.
        engine::Runtime::Get().GetStore().SetInt(kDoneKey, 1);
        mStep = ETutorialStep::WorkCircle;
    }
}

void TutorialHand::LateUpdate() {
    if (mStep == ETutorialStep::Done || !mHand) {
        if (mHand) mHand->SetActive(false);
        return;
    }
    // Hidden outside play, and the return also keeps Advance from running, so no step progresses
    // then.
    if (!GuideArrow::InPlay()) {
        mHand->SetActive(false);
        return;
    }
    if (!mStartChecked) {
        // A save from before the tutorial that already owns a desk: nothing to teach.
        mStartChecked = true;
        if (AnyStationOpen()) {
            engine::Runtime::Get().GetStore().SetInt(kDoneKey, 1);
            mStep = ETutorialStep::Done;
            mHand->SetActive(false);
            return;
        }
    }
    // Advancing comes before the drawing, so a step reached this frame is shown at once.
    Advance();
    PlayerController* player = PlayerController::Instance();
    const float t = static_cast<float>(engine::GetTime().time);
    engine::Vec3 at;
    switch (mStep) {
        case ETutorialStep::Drag: {
            // A finger pressing beside the avatar and dragging the way to the first pile.
            engine::Vec3 towards(0, 0, 1);
            if (TargetOf(GuideTargetKind::CashPile, at)) {
                const engine::Vec3 d(at.x - player->GetNode()->Position().x, 0, at.z - player->GetNode()->Position().z);
                // A pile right under the avatar gives a near-zero vector that cannot be
                // normalized, so the default direction along z stays.
                if (glm::length(d) > 1e-3f) towards = glm::normalize(d);
            }
            // The drag loops every 1.6 seconds and the slide is complete at 70% of it. At t = 2.4,
            // u is 0.5 and slide about 0.71, so the hand is about 1.57 units along its 2.2 unit
            // way.
            const float u = std::fmod(t, 1.6f) / 1.6f;
            const float slide = std::min(1.0f, u / 0.7f);
            // The hand is raised by 0.4 in the first tenth and last fifth of the loop, so the jump
            // back to the start happens with the finger lifted.
            ShowAt(player->GetNode()->Position() + engine::Vec3(0, 0, -1.8f) + towards * (2.2f * slide), "Point",
                   u < 0.1f || u > 0.8f ? 0.4f : 0.0f);
            return;
        }
        case ETutorialStep::Pile:
            if (!TargetOf(GuideTargetKind::CashPile, at)) break;
            // The sine bobs the hand 0.3 up and down about every 1.57 seconds.
            ShowAt(at, "Point", 0.3f * std::sin(t * 4.0f));
            return;
        case ETutorialStep::Pad:
            if (!TargetOf(GuideTargetKind::Pad, at)) break;
            ShowAt(at, "Point", 0.3f * std::sin(t * 4.0f));
            return;
        case ETutorialStep::WorkCircle:
            if (!TargetOf(GuideTargetKind::WorkCircle, at)) break;
            ShowAt(at, "PushButton", 0.0f);
            return;
        case ETutorialStep::Done:
            break;
    }
    // Reached when the current step has no target; the hand returns once one appears.
    mHand->SetActive(false);
}

ENGINE_COMPONENT(TutorialHand);
