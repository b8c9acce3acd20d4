// The guest's walking orders: the one walk with its delayed arrival action, and the orders
// built on it (the waiting areas, the sofa seat, leaving).
#include "engine/app/runtime.h"
#include "engine/sequence/sequence.h"
#include "game/facilities/sofa_seat.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/guests/guest_pool.h"
#include "game/guests/hotel_stats.h"
#include "game/guests/idea.h"
#include "game/guests/waiting_area.h"

namespace {

/// Half sizes of the waiting areas along world x and z around their centre nodes, where the
/// scene gives an area no WaitingArea of its own.
constexpr engine::Vec2 kArea1{12.0f, 13.0f};
constexpr engine::Vec2 kArea2{7.0f, 5.0f};
constexpr engine::Vec2 kArea3{12.5f, 8.0f};

engine::Sequence WaitAFrameThenRun(std::function<void()> rAction) {
    co_await engine::NextFrame{};
    rAction();
}

}  // namespace

void Guest::MoveToTarget(engine::Vec3 rPos, ReachCallback rReachedCallback) {
    if (!mKeepPlace) ReleasePlace();  // any other walk leaves the waiting place
    mWaitingForService = false;
    mIdea->Close();
    CurState = EGuestState::Moving;
    SetAni(kWalkAni);
    GuestAIPath* ai = AI();
    const bool wasParked = !ai->Enabled();
    ai->SetEnabled(true);
    if (wasParked) StandOnFloor();
    ai->SetDestination(rPos);
    ai->SetReachCallback(nullptr);  // the earlier order's arrival is dropped now
    const uint64_t order = ++mOrderCount;
    DelayToDo(0, [this, order, action = std::move(rReachedCallback)] {
        // A later order has replaced this one: its action must not come back.
        if (order == mOrderCount) mGuestAI->SetReachCallback(action);
    });
}

void Guest::DelayToDo(float rTime, std::function<void()> rAction) {
    StartSequence(WaitAFrameThenRun(std::move(rAction)));
}

void Guest::ReleasePlace() {
    if (WaitingArea* area = mPlaceArea.Get()) area->Release(mPlaceIndex, this);
    mPlaceArea = nullptr;
    mPlaceIndex = -1;
}

engine::Vec3 Guest::TakeWaitingPlace(const engine::Node& rCentre, engine::Vec2 rDefaultHalfSize,
                                     engine::Quat& rFacing) {
    ReleasePlace();
    rFacing = GetNode()->Rotation();
    if (WaitingArea* area = rCentre.GetComponent<WaitingArea>()) {
        const int place = area->Claim(this);
        if (place >= 0) {
            mPlaceArea = area;
            mPlaceIndex = place;
            rFacing = area->Facing();
            return area->Places()[static_cast<size_t>(place)];
        }
    }
    return RandomWaitingPoint(rCentre, rDefaultHalfSize);
}

void Guest::WalkToWaitingPlace(const engine::Node& rCentre, engine::Vec2 rDefaultHalfSize,
                               std::function<void()> rThere) {
    engine::Quat facing;
    const engine::Vec3 at = TakeWaitingPlace(rCentre, rDefaultHalfSize, facing);
    const bool placed = mPlaceArea;
    mKeepPlace = true;
    MoveToTarget(at, [this, placed, facing, there = std::move(rThere)] {
        if (placed) {
            // In its row, facing the front, out of the walkers' way (the next order walks on).
            CloseAI();
            GetNode()->SetRotation(facing);
        }
        there();
    });
    mKeepPlace = false;
}

void Guest::MoveToWaitArea1RandomPosWaitForCheck() {
    GuestManager* manager = GuestManager::Instance();
    manager->JoinIntoFirstStandWaitForCheckGuestQueue(this);
    mStage = EGuestStage::LobbyCheckIn;
    WalkToWaitingPlace(*manager->waitArea1, kArea1, [this] { SetAni(kIdleAni); });
}

void Guest::MoveToWaitArea1RandomPosWaitForHaveFun() {
    GuestManager* manager = GuestManager::Instance();
    mStage = EGuestStage::LobbyFun;
    WalkToWaitingPlace(*manager->waitArea1, kArea1, [this] {
        GuestManager::Instance()->JointIntoFirstWaitForHaveFunGuestQueue(this);
        TurnState(EGuestState::Finding);
        SetAni(kIdleAni);
    });
}

void Guest::MoveToWaitArea2RandomPosWaitForCheck() {
    GuestManager* manager = GuestManager::Instance();
    manager->JointIntoSecondStandWaitForCheckGuestQueue(this);
    mStage = EGuestStage::SpaCheckIn;
    WalkToWaitingPlace(*manager->waitArea2, kArea2, [this] { SetAni(kIdleAni); });
}

void Guest::MoveToWaitArea3RandomPosWaitForHaveFun() {
    GuestManager* manager = GuestManager::Instance();
    manager->JointIntoThirdStandWaitForHaveFunGuestQueue(this);
    mStage = EGuestStage::SpaFun;
    WalkToWaitingPlace(*manager->waitArea3, kArea3, [this] {
        TurnState(EGuestState::Finding);
        SetAni(kIdleAni);
    });
}

void Guest::FindSofaSeat(SofaSeat* rSofaSeat) {
    mSofaSeat = rSofaSeat;
    rSofaSeat->IsEmpty = false;
    engine::Handle<SofaSeat> seat(rSofaSeat);
    MoveToTarget(rSofaSeat->GetNode()->Position(), [this, seat] {
        CloseAI();
        SetAni(kSeatedAni);
        CurState = EGuestState::Sitting;
        mSeat = seat->SitTrans;
    });
}

void Guest::LeaveSofaSeat() {
    mSofaSeat->IsEmpty = true;
    mSofaSeat = nullptr;
}

void Guest::Leave() {
    HotelStats& stats = HotelStats::Get();
    ++(mIsAngry ? stats.leftAngry : stats.leftContent);
    mIdea->Close();
    GuestManager* manager = GuestManager::Instance();
    manager->RemoveGuest(this);
    mStage = EGuestStage::Leaving;
    MoveToTarget(manager->bornPos->Position(),
                 [this] { GuestManager::Instance()->Pool()->RecoveryInstance(this); });
}

void Guest::StandOnFloor() {
    // Held on a seat or at a spot the guest sits above the floor, and the walker keeps the
    // height it is given: back on its feet on the hotel's one floor, at height 0.
    engine::Node* node = GetNode();
    engine::Vec3 at = node->Position();
    at.y = 0.0f;
    node->SetPosition(at);
}

void Guest::PlaceAt(engine::Vec3 rPos) {
    // The walker owns the position while it is on the mesh: move both together.
    if (GuestAIPath* ai = AI()) {
        ai->Warp(rPos);
    } else {
        GetNode()->SetPosition(rPos);
    }
}
