// The guest's state, pose and anger, and its per-step update.
#include "game/guests/guest.h"

#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
#include "engine/fx/renderers.h"
#include "game/guests/guest_manager.h"
#include "game/guests/idea.h"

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

void Guest::FixedUpdateGuestData() {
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
    if (!mAnimator) mAnimator = GetComponent<engine::Animator>();
    mAnimator->SetFloat("AniIndex", static_cast<float>(rIndex));
}

void Guest::CloseAI() {
    mGuestAI->SetEnabled(false);
}

void Guest::TurnState(EGuestState rState) {
    if (rState == CurState) return;
    CurState = rState;
    if (rState == EGuestState::Finding) {
        mAngryCountTime = 0;
        TurnAngry(false);
    }
}

void Guest::TurnAngry(bool rIsAngry) {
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
