#include "game/guests/guest_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/guests/guest.h"
#include "game/guests/guest_pool.h"

void GuestManager::DeclareFields(engine::FieldList<GuestManager>& f) {
    f.Inherit<Singleton_Mono<GuestManager>>()
        .Field("bornPos", &GuestManager::bornPos).Required()
        .Field("waitArea1", &GuestManager::waitArea1).Required()
        .Field("waitArea2", &GuestManager::waitArea2).Required()
        .Field("waitArea3", &GuestManager::waitArea3).Required()
        .Field("mSpawnIntervalTime", &GuestManager::mSpawnIntervalTime).Above(0)
        .NeedsOnNode<GuestPool>();
}

void GuestManager::Start() {
    mGuestPool = GetComponent<GuestPool>();
}

void GuestManager::FixedUpdate() {
    Spawn();
    // Pooled guests are listed too; their step does nothing while they are out of the hotel.
    for (size_t i = 0; i < mAllGuest.size(); ++i)
        if (Guest* guest = mAllGuest[i].Get()) guest->FixedUpdateGuestData();
}

void GuestManager::Spawn() {
    mSpawnCountTime += engine::Time::kFixedDeltaTime;
    if (mSpawnCountTime < mSpawnIntervalTime) return;
    const int waiting = WaitingGuestCount();
    engine::log::Info("当前客人总数量为: {0}", waiting);
    // Full: the count keeps running, so the next guest comes on the first step with room.
    if (waiting >= kMaxWaitingGuests) return;
    mSpawnCountTime = 0;

    Guest* guest = mGuestPool->GetInstance();
    if (std::find(mAllGuest.begin(), mAllGuest.end(), guest) == mAllGuest.end())
        mAllGuest.emplace_back(guest);
    guest->PlaceAt(bornPos->Position());
    guest->MoveToWaitArea1RandomPosWaitForCheck();
}

// --- queues ---------------------------------------------------------------------------------

void GuestManager::Join(GuestQueue& rQueue, Guest* rGuest) {
    if (std::find(rQueue.begin(), rQueue.end(), rGuest) == rQueue.end()) rQueue.emplace_back(rGuest);
}

Guest* GuestManager::TakeHead(GuestQueue& rQueue) {
    if (rQueue.empty()) return nullptr;
    Guest* head = rQueue.front().Get();
    rQueue.pop_front();
    return head;
}

void GuestManager::JoinIntoFirstStandWaitForCheckGuestQueue(Guest* rGuest) {
    Join(mFirstStandWaitForCheckGuestQueue, rGuest);
}
void GuestManager::JoinIntoFirstSitWaitForCheckGuestQueue(Guest* rGuest) {
    Join(mFirstSitWaitForCheckGuestQueue, rGuest);
}
void GuestManager::JointIntoFirstWaitForHaveFunGuestQueue(Guest* rGuest) {
    Join(mFirstWaitForHaveFunGuestQueue, rGuest);
}
void GuestManager::JointIntoSecondStandWaitForCheckGuestQueue(Guest* rGuest) {
    Join(mSecondStandWaitForCheckGuestQueue, rGuest);
}
void GuestManager::JointIntoSecondSitWaitForCheckGuestQueue(Guest* rGuest) {
    Join(mSecondSitWaitForCheckGuestQueue, rGuest);
}
void GuestManager::JointIntoThirdStandWaitForHaveFunGuestQueue(Guest* rGuest) {
    Join(mThirdStandWaitForHaveFunGuestQueue, rGuest);
}
void GuestManager::JointIntoThirdSitWaitForHaveFunGuestQueue(Guest* rGuest) {
    Join(mThirdSitWaitForHaveFunGuestQueue, rGuest);
}

Guest* GuestManager::GetAStandWaitForCheckGuestFromWaitArea1() {
    return TakeHead(mFirstStandWaitForCheckGuestQueue);
}
Guest* GuestManager::GetASitWaitForCheckGuestFromWaitArea1() {
    return TakeHead(mFirstSitWaitForCheckGuestQueue);
}
Guest* GuestManager::GetAStandWaitForCheckGuestFromWaitArea2() {
    return TakeHead(mSecondStandWaitForCheckGuestQueue);
}
Guest* GuestManager::GetASitWaitForCheckGuestFromWaitArea2() {
    return TakeHead(mSecondSitWaitForCheckGuestQueue);
}
Guest* GuestManager::GetAStandWaitForHaveFunGuestFromWaitArea3() {
    return TakeHead(mThirdStandWaitForHaveFunGuestQueue);
}
Guest* GuestManager::GetASitWaitForHaveFunGuestFormWaitArea3() {
    return TakeHead(mThirdSitWaitForHaveFunGuestQueue);
}
Guest* GuestManager::GetAHaveFunGuest() {
    return TakeHead(mFirstWaitForHaveFunGuestQueue);
}

Guest* GuestManager::TakeActivityGuest(EBelongWaitArea rArea) {
    switch (rArea) {
        case EBelongWaitArea::WaitArea3:
            if (Guest* seated = GetASitWaitForHaveFunGuestFormWaitArea3()) {
                seated->LeaveSofaSeat();
                return seated;
            }
            return GetAStandWaitForHaveFunGuestFromWaitArea3();
        case EBelongWaitArea::WaitArea1:
            return GetAHaveFunGuest();
        case EBelongWaitArea::WaitArea2:
            break;  // nobody in area 2 looks for an activity
    }
    return nullptr;
}

void GuestManager::RemoveGuest(Guest* rGuest) {
    // The guests who stay keep their places: the longest waiters stay at the front.
    for (int q = 0; q < kQueueCount; ++q) {
        GuestQueue& queue = QueueRef(static_cast<EGuestQueue>(q));
        auto it = std::find(queue.begin(), queue.end(), rGuest);
        if (it != queue.end()) queue.erase(it);
    }
}

void GuestManager::RecoverSpawn(Guest* rGuest) {
    mGuestPool->RecoveryInstance(rGuest);
}

const GuestManager::GuestQueue& GuestManager::Queue(EGuestQueue rQueue) const {
    return const_cast<GuestManager*>(this)->QueueRef(rQueue);
}

GuestManager::GuestQueue& GuestManager::QueueRef(EGuestQueue rQueue) {
    switch (rQueue) {
        case EGuestQueue::FirstStandWaitForCheck:
            return mFirstStandWaitForCheckGuestQueue;
        case EGuestQueue::FirstSitWaitForCheck:
            return mFirstSitWaitForCheckGuestQueue;
        case EGuestQueue::FirstWaitForHaveFun:
            return mFirstWaitForHaveFunGuestQueue;
        case EGuestQueue::SecondStandWaitForCheck:
            return mSecondStandWaitForCheckGuestQueue;
        case EGuestQueue::SecondSitWaitForCheck:
            return mSecondSitWaitForCheckGuestQueue;
        case EGuestQueue::ThirdStandWaitForHaveFun:
            return mThirdStandWaitForHaveFunGuestQueue;
        case EGuestQueue::ThirdSitWaitForHaveFun:
            break;
    }
    return mThirdSitWaitForHaveFunGuestQueue;
}

const char* GuestManager::QueueName(EGuestQueue rQueue) {
    switch (rQueue) {
        case EGuestQueue::FirstStandWaitForCheck:
            return "mFirstStandWaitForCheckGuestQueue";
        case EGuestQueue::FirstSitWaitForCheck:
            return "mFirstSitWaitForCheckGuestQueue";
        case EGuestQueue::FirstWaitForHaveFun:
            return "mFirstWaitForHaveFunGuestQueue";
        case EGuestQueue::SecondStandWaitForCheck:
            return "mSecondStandWaitForCheckGuestQueue";
        case EGuestQueue::SecondSitWaitForCheck:
            return "mSecondSitWaitForCheckGuestQueue";
        case EGuestQueue::ThirdStandWaitForHaveFun:
            return "mThirdStandWaitForHaveFunGuestQueue";
        case EGuestQueue::ThirdSitWaitForHaveFun:
            break;
    }
    return "mThirdSitWaitForHaveFunGuestQueue";
}

int GuestManager::WaitingGuestCount() const {
    size_t sum = 0;
    for (int q = 0; q < kQueueCount; ++q) sum += Queue(static_cast<EGuestQueue>(q)).size();
    return static_cast<int>(sum);
}

ENGINE_COMPONENT(GuestManager);
