/*
 * Runs the flow of guests through the hotel: each fixed step may bring one guest out of the pool,
 * place it at the birth point and send it to the lobby, and then steps every listed guest. Waiting
 * guests sit in queues that facilities empty through the Take methods, while the room checks
 * combine guest stages with HotelPace figures to decide who may come in or go on. Start must run
 * before the first spawn, because it fetches the pool.
 */
#include "game/guests/guest_manager.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "game/guests/guest.h"
#include "game/guests/guest_pool.h"
#include "game/guests/hotel_pace.h"
#include "game/guests/hotel_stats.h"

void GuestManager::DeclareFields(engine::FieldList<GuestManager>& f) {
    f.Inherit<Singleton_Mono<GuestManager>>()
        .Field("bornPos", &GuestManager::bornPos).Required()
        .Field("waitArea1", &GuestManager::waitArea1).Required()
        .Field("waitArea2", &GuestManager::waitArea2).Required()
        .Field("waitArea3", &GuestManager::waitArea3).Required()
        .Field("mSpawnIntervalTime", &GuestManager::mSpawnIntervalTime).Above(0)
        .Field("mFirstGuests", &GuestManager::mFirstGuests).AtLeast(1)
        .Field("mExpectedWait", &GuestManager::mExpectedWait).Above(0)
        .NeedsOnNode<GuestPool>();
}

void GuestManager::Start() {
    mGuestPool = GetComponent<GuestPool>();
    HotelStats::Reset();
}

// Spawning comes first, so a guest brought in now also gets its step now. Entries whose guest is
// gone are skipped.
void GuestManager::FixedUpdate() {
    Spawn();
    // Pooled guests are listed too; their step does nothing while they are out of the hotel.
    for (size_t i = 0; i < mAllGuest.size(); ++i)
        if (Guest* guest = mAllGuest[i].Get()) guest->FixedUpdateGuestData();
}

void GuestManager::Spawn() {
    mSpawnCountTime += engine::Time::kFixedDeltaTime;
    // The timer test comes first, so the log line and the scans behind LobbyHasRoom run only once
    // a spawn is due.
    if (mSpawnCountTime < SpawnInterval()) return;
    const int waiting = WaitingGuestCount();
    engine::log::Info("当前客人总数量为: {0}", waiting);
    // Full: the count keeps running, so the next guest comes on the first step with room.
    if (waiting >= kMaxWaitingGuests) return;
    if (!LobbyHasRoom()) return;
    // Set to zero instead of reduced by the interval: time built up while the hotel was full
    // brings one guest at once, not a burst.
    mSpawnCountTime = 0;

    Guest* guest = mGuestPool->GetInstance();
    ++HotelStats::Get().guestsSpawned;
    // The pool hands out returned guests again, and those are already listed; a second entry would
    // step them twice per fixed step.
    if (std::find(mAllGuest.begin(), mAllGuest.end(), guest) == mAllGuest.end())
        mAllGuest.emplace_back(guest);
    // A reused guest is moved to the birth point before it gets its walking order. That order also
    // puts it in the lobby's standing queue at once, so it counts as waiting while it still walks.
    guest->PlaceAt(bornPos->Position());
    guest->MoveToWaitArea1RandomPosWaitForCheck();
}

// --- queues ---------------------------------------------------------------------------------

void GuestManager::Join(EGuestQueue rQueue, Guest* rGuest) {
    GuestQueue& queue = mQueues[static_cast<size_t>(rQueue)];
    if (std::find(queue.begin(), queue.end(), rGuest) == queue.end()) queue.emplace_back(rGuest);
    // Raised even when the guest was already queued: a reader may see a change where there was
    // none, but does not miss one.
    ++sQueuesVersion;
}

Guest* GuestManager::Take(EGuestQueue rQueue) {
    GuestQueue& queue = mQueues[static_cast<size_t>(rQueue)];
    if (queue.empty()) return nullptr;
    Guest* head = queue.front().Get();
    queue.pop_front();
    ++sQueuesVersion;
    return head;
}

// Area 3 leaves the switch for the final return, which also gives any other value an answer.
// SeatedQueueOf has the same form.
EGuestQueue GuestManager::StandingQueueOf(EBelongWaitArea rArea) {
    switch (rArea) {
        case EBelongWaitArea::WaitArea1:
            return EGuestQueue::FirstStandWaitForCheck;
        case EBelongWaitArea::WaitArea2:
            return EGuestQueue::SecondStandWaitForCheck;
        case EBelongWaitArea::WaitArea3:
            break;
    }
    return EGuestQueue::ThirdStandWaitForHaveFun;
}

EGuestQueue GuestManager::SeatedQueueOf(EBelongWaitArea rArea) {
    switch (rArea) {
        case EBelongWaitArea::WaitArea1:
            return EGuestQueue::FirstSitWaitForCheck;
        case EBelongWaitArea::WaitArea2:
            return EGuestQueue::SecondSitWaitForCheck;
        case EBelongWaitArea::WaitArea3:
            break;
    }
    return EGuestQueue::ThirdSitWaitForHaveFun;
}

// Whoever is in the seated queue must still hold a sofa seat, because LeaveSofaSeat writes through
// the guest's seat. The seat is marked empty as soon as the guest is called, before it walks off.
Guest* GuestManager::TakeSeatedFirst(EGuestQueue rSeated, EGuestQueue rStanding) {
    if (Guest* seated = Take(rSeated)) {
        seated->LeaveSofaSeat();
        return seated;
    }
    return Take(rStanding);
}

Guest* GuestManager::TakeCheckInGuest(EBelongWaitArea rArea) {
    if (rArea == EBelongWaitArea::WaitArea3) return nullptr;  // nobody checks in in area 3
    return TakeSeatedFirst(SeatedQueueOf(rArea), StandingQueueOf(rArea));
}

Guest* GuestManager::TakeActivityGuest(EBelongWaitArea rArea) {
    switch (rArea) {
        case EBelongWaitArea::WaitArea3:
            return TakeSeatedFirst(SeatedQueueOf(rArea), StandingQueueOf(rArea));
        case EBelongWaitArea::WaitArea1:
            return GetAHaveFunGuest();
        case EBelongWaitArea::WaitArea2:
            break;  // nobody in area 2 looks for an activity
    }
    return nullptr;
}

void GuestManager::RemoveGuest(Guest* rGuest) {
    // The guests who stay keep their places: the longest waiters stay at the front.
    for (GuestQueue& queue : mQueues) {
        // One erase per queue is enough, since Join refuses a guest the queue already holds.
        auto it = std::find(queue.begin(), queue.end(), rGuest);
        if (it != queue.end()) queue.erase(it);
    }
    ++sQueuesVersion;
}

// Leaves the queues alone, so the guest has to be out of them first; Guest::Leave calls
// RemoveGuest before its walk to the birth point.
void GuestManager::RecoverSpawn(Guest* rGuest) {
    mGuestPool->RecoveryInstance(rGuest);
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

// Goes by each guest's stage and not by the queues, so a guest called out of a queue still counts
// until its stage changes. Every call scans the world's guests.
int GuestManager::GuestsAt(EGuestStage rStage) const {
    int count = 0;
    for (const Guest* guest : engine::Runtime::Get().GetWorld().FindAll<Guest>())
        if (guest->Stage() == rStage) ++count;
    return count;
}

int GuestManager::LobbyCheckInRoom() const {
    return HotelPace::CheckInRoom(EBelongWaitArea::WaitArea1, mFirstGuests);
}

// Held between 1 and 60: activity room of 0 gives 1, so the lobby can still take a guest, 24 stays
// 24, and 75 gives 60.
int GuestManager::LobbyCeiling() const {
    const int activities = HotelPace::ActivityRoom(EBelongWaitArea::WaitArea1, mExpectedWait, mFirstGuests);
    return std::max(1, std::min(kMaxWaitingGuests, activities));
}

// With the default 2 seconds, two open desks give 1 second. No open desk counts as one, which
// avoids dividing by zero and keeps the base interval.
float GuestManager::SpawnInterval() const {
    return mSpawnIntervalTime / static_cast<float>(std::max(1, HotelPace::OpenDesks(EBelongWaitArea::WaitArea1)));
}

// Two limits apply: one on guests checking in, one on these together with the lobby's activity
// seekers. With a ceiling of 20, 8 checking in and 11 seeking let one more in; 9 and 11 do not.
bool GuestManager::LobbyHasRoom() const {
    const int checkingIn = GuestsAt(EGuestStage::LobbyCheckIn);
    if (checkingIn >= LobbyCheckInRoom()) return false;
    return checkingIn + GuestsAt(EGuestStage::LobbyFun) < LobbyCeiling();
}

// The strict comparison leaves a place for the guest being asked about: with room for 10, 7 there
// and 2 on their way still pass, 3 on their way do not.
bool GuestManager::SpaHasRoom(int rOnTheirWay) const {
    return GuestsAt(EGuestStage::SpaFun) + rOnTheirWay <
           HotelPace::ActivityRoom(EBelongWaitArea::WaitArea3, mExpectedWait, mFirstGuests);
}

bool GuestManager::SpaWaitHasRoom() const {
    // Without an open desk nobody is sent on, whatever the waiting room could hold.
    if (HotelPace::OpenDesks(EBelongWaitArea::WaitArea2) == 0) return false;
    return GuestsAt(EGuestStage::SpaCheckIn) < HotelPace::CheckInRoom(EBelongWaitArea::WaitArea2, mFirstGuests);
}

bool GuestManager::PatienceRuns(EBelongWaitArea rArea) const {
    // Worked out once a fixed step (every guest looking for an activity asks).
    const long step = engine::Runtime::Get().GetTime().fixedStepCount;
    // The first question in a new step refreshes all three areas, and later ones read the stored
    // answers, so something bought in between shows from the next step. The loop and the lookup
    // both rely on the areas being numbered 0 to 2.
    if (step != mActivityOpenStep) {
        mActivityOpenStep = step;
        for (int a = 0; a < 3; ++a) mActivityOpen[a] = HotelPace::HasActivityOpen(static_cast<EBelongWaitArea>(a));
    }
    return mActivityOpen[static_cast<size_t>(rArea)];
}

// Adds up queue lengths, so a guest held by two queues would count twice.
int GuestManager::WaitingGuestCount() const {
    size_t sum = 0;
    for (const GuestQueue& queue : mQueues) sum += queue.size();
    return static_cast<int>(sum);
}

ENGINE_COMPONENT(GuestManager);
