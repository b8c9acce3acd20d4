// The guest's state, pose and anger, and its per-step update.
#include "game/guests/guest.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
#include "engine/fx/renderers.h"
#include "game/guests/guest_manager.h"
#include "game/guests/idea.h"
#include "game/guests/waiting_area.h"
#include "game/player/player_controller.h"

void Guest::DeclareFields(engine::FieldList<Guest>& f) {
    f.Field("mGuestAI", &Guest::mGuestAI)
        .Field("mIdea", &Guest::mIdea)
        .Field("angryEffect", &Guest::angryEffect)
        .Field("mAngryTime", &Guest::mAngryTime);
}

void Guest::Start() {
    mGuestAI = GetComponent<GuestAIPath>();
    mAnimator = GetComponent<engine::Animator>();
    mIdea = GetNode()->GetComponentInChildren<Idea>();
}

GuestAIPath* Guest::AI() {
    // A new guest is given its first order before its start step.
    if (!mGuestAI) mGuestAI = GetComponent<GuestAIPath>();
    return mGuestAI.Get();
}

void Guest::MakeWay() {
    WaitingArea* area = mPlaceArea.Get();
    if (!area || !mGuestAI || mGuestAI->Enabled()) return;  // walking there, or no place
    const PlayerController* player = PlayerController::Instance();
    if (!player) return;
    const engine::Vec3 place = area->Places()[static_cast<size_t>(mPlaceIndex)];
    engine::Node* node = GetNode();
    engine::Vec3 at = node->Position();
    const engine::Vec3 innkeeper = player->GetNode()->Position();
    engine::Vec3 away(at.x - innkeeper.x, 0, at.z - innkeeper.z);
    const float distance = glm::length(away);
    engine::Vec3 wanted = place;
    if (distance < kMakeWayDistance) {
        // Aside, to where the innkeeper is kMakeWayDistance off, no farther than the most.
        const engine::Vec3 way = distance > 1e-4f ? away / distance : engine::Vec3(1, 0, 0);
        wanted = engine::Vec3(innkeeper.x, place.y, innkeeper.z) + way * kMakeWayDistance;
        engine::Vec3 off = wanted - place;
        off.y = 0;
        if (glm::length(off) > kMakeWayAtMost) off = glm::normalize(off) * kMakeWayAtMost;
        wanted = place + off;
        node->SetPosition({wanted.x, at.y, wanted.z});
        return;
    }
    // Back onto the place, a step at a time.
    constexpr float kBackRate = 0.15f;
    node->SetPosition({at.x + (wanted.x - at.x) * kBackRate, at.y, at.z + (wanted.z - at.z) * kBackRate});
}

void Guest::FixedUpdateGuestData() {
    if (mPlaceArea) MakeWay();
    switch (CurState) {
        case EGuestState::Finding: {
            // With nothing bought yet to do in its area the guest waits calmly.
            const EBelongWaitArea area =
                mStage == EGuestStage::SpaFun ? EBelongWaitArea::WaitArea3 : EBelongWaitArea::WaitArea1;
            if (GuestManager* manager = GuestManager::Instance(); manager && !manager->PatienceRuns(area)) break;
            mAngryCountTime += engine::Time::kFixedDeltaTime;
            // Only a guest whose patience runs short says what it wants (a crowd of bubbles
            // says nothing).
            if (mAngryCountTime >= kUrgentShare * mAngryTime) {
                mIdea->Urge();
            } else {
                mIdea->Close();
            }
            if (mAngryCountTime >= mAngryTime) {
                TurnAngry(true);
                Leave();  // the angry effect keeps playing on the way out
            }
            break;
        }
        case EGuestState::Sitting: {
            // Held on the seat whatever pushes it.
            engine::Node* node = GetNode();
            node->SetPosition(mSeat->Position());
            node->SetRotation(mSeat->Rotation());
            break;
        }
        case EGuestState::Checking:
        case EGuestState::Waiting:
            if (mWaitingForService) {
                mIdea->Ask(kServiceIcon);
            } else {
                mIdea->Close();
            }
            break;
        default:
            break;
    }
}

void Guest::SetAni(int rIndex) {
    // Taken on demand because an order can set the animation before Start has run.
    if (!mAnimator) mAnimator = GetComponent<engine::Animator>();
    mAnimator->SetFloat("AniIndex", static_cast<float>(rIndex));
}

void Guest::CloseAI() {
    mGuestAI->SetEnabled(false);
}

void Guest::TurnState(EGuestState rState) {
    // A guest already in Finding keeps its count. Code that writes CurState directly skips this
    // method, and with it the reset.
    if (rState == CurState) return;
    CurState = rState;
    if (rState == EGuestState::Finding) {
        mAngryCountTime = 0;
        TurnAngry(false);
    }
}

void Guest::TurnAngry(bool rIsAngry) {
    // Repeated calls with the same value do not restart the effect.
    if (rIsAngry == mIsAngry) return;
    mIsAngry = rIsAngry;
    if (rIsAngry) {
        angryEffect->Play();
    } else {
        angryEffect->Stop();
    }
}

void Guest::Calm() {
    mAngryCountTime = 0;
    TurnAngry(false);
}

ENGINE_COMPONENT(Guest);
