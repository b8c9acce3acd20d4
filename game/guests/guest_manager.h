#pragma once
/// GuestManager: brings guests into the hotel and keeps the seven queues of guests who wait:
/// the three waiting areas, standing or seated, waiting to check in or for an activity. It
/// spawns a guest at the birth point while fewer than 60 guests are queued and the lobby has
/// room for one more (game/guests/hotel_pace.h): every mSpawnIntervalTime seconds, shared out
/// among the open lobby desks (two desks call guests twice as often). It hands the heads of
/// the queues to the facilities that call for guests, takes a leaving guest out of every
/// queue, and runs every guest's fixed step.
///
/// Queues are first in, first out, and hold a guest at most once. Taking from an empty queue
/// gives null. Removing a guest keeps the others in the order they joined.
#include <array>
#include <deque>
#include <vector>

#include "engine/content/type_registry.h"
#include "game/core/singleton_mono.h"
#include "game/facilities/facility_types.h"
#include "game/guests/guest.h"

class GuestPool;

/// The seven queues, in the manager's order.
enum class EGuestQueue {
    FirstStandWaitForCheck,
    FirstSitWaitForCheck,
    FirstWaitForHaveFun,
    SecondStandWaitForCheck,
    SecondSitWaitForCheck,
    ThirdStandWaitForHaveFun,
    ThirdSitWaitForHaveFun,
};

class GuestManager : public Singleton_Mono<GuestManager> {
public:
    using GuestQueue = std::deque<engine::Handle<Guest>>;
    static constexpr int kQueueCount = 7;
    /// No guest spawns while this many guests wait in the queues together.
    static constexpr int kMaxWaitingGuests = 60;

    /// The birth point: new guests appear here, leaving guests walk back here.
    engine::Handle<engine::Node> bornPos;
    /// Centres of the three waiting areas.
    engine::Handle<engine::Node> waitArea1;
    engine::Handle<engine::Node> waitArea2;
    engine::Handle<engine::Node> waitArea3;
    /// Seconds between two spawns with one lobby desk open.
    float mSpawnIntervalTime = 2.0f;
    /// Guests the hotel lets in before it has an activity for them, and who may wait to check
    /// in besides those the desks' lines and the sofas hold.
    int mFirstGuests = 16;
    /// The wait for an activity a guest is promised, seconds (well inside its patience): the
    /// hotel lets in only as many as its activities serve in that time.
    float mExpectedWait = 90.0f;

    void Start() override;
    /// A spawn attempt, then every guest's step in the order they were first spawned.
    void FixedUpdate() override;

    // --- the seven queues by index; the named operations below are one-line wrappers ---
    /// Appends rGuest to rQueue unless that queue holds it already.
    void Join(EGuestQueue rQueue, Guest* rGuest);
    /// Takes the head of rQueue; null when the queue is empty.
    Guest* Take(EGuestQueue rQueue);
    /// The standing queue of rArea: check-in in areas 1 and 2, have-fun in area 3.
    static EGuestQueue StandingQueueOf(EBelongWaitArea rArea);
    /// The seated queue of rArea (where its sofas put their guests).
    static EGuestQueue SeatedQueueOf(EBelongWaitArea rArea);

    // --- joining (each adds the guest only if that queue does not hold it yet) ---
    void JoinIntoFirstStandWaitForCheckGuestQueue(Guest* g) { Join(EGuestQueue::FirstStandWaitForCheck, g); }
    void JoinIntoFirstSitWaitForCheckGuestQueue(Guest* g) { Join(EGuestQueue::FirstSitWaitForCheck, g); }
    void JointIntoFirstWaitForHaveFunGuestQueue(Guest* g) { Join(EGuestQueue::FirstWaitForHaveFun, g); }
    void JointIntoSecondStandWaitForCheckGuestQueue(Guest* g) {
        Join(EGuestQueue::SecondStandWaitForCheck, g);
    }
    void JointIntoSecondSitWaitForCheckGuestQueue(Guest* g) { Join(EGuestQueue::SecondSitWaitForCheck, g); }
    void JointIntoThirdStandWaitForHaveFunGuestQueue(Guest* g) {
        Join(EGuestQueue::ThirdStandWaitForHaveFun, g);
    }
    void JointIntoThirdSitWaitForHaveFunGuestQueue(Guest* g) { Join(EGuestQueue::ThirdSitWaitForHaveFun, g); }

    // --- taking the head (null when the queue is empty) ---
    Guest* GetAStandWaitForCheckGuestFromWaitArea1() { return Take(EGuestQueue::FirstStandWaitForCheck); }
    Guest* GetASitWaitForCheckGuestFromWaitArea1() { return Take(EGuestQueue::FirstSitWaitForCheck); }
    Guest* GetAStandWaitForCheckGuestFromWaitArea2() { return Take(EGuestQueue::SecondStandWaitForCheck); }
    Guest* GetASitWaitForCheckGuestFromWaitArea2() { return Take(EGuestQueue::SecondSitWaitForCheck); }
    Guest* GetAStandWaitForHaveFunGuestFromWaitArea3() { return Take(EGuestQueue::ThirdStandWaitForHaveFun); }
    Guest* GetASitWaitForHaveFunGuestFormWaitArea3() { return Take(EGuestQueue::ThirdSitWaitForHaveFun); }
    /// The head of the area-1 have-fun queue.
    Guest* GetAHaveFunGuest() { return Take(EGuestQueue::FirstWaitForHaveFun); }

    /// The next guest waiting to check in in rArea, taken out of its queue: a seated guest
    /// first (its seat freed), then a standing one; nobody in area 3. Null when nobody waits.
    Guest* TakeCheckInGuest(EBelongWaitArea rArea);
    /// The next guest looking for an activity in rArea, taken out of its queue: in area 3 a
    /// seated guest first (its seat freed), then a standing one; in area 1 the have-fun queue;
    /// nobody in area 2. Null when nobody waits.
    Guest* TakeActivityGuest(EBelongWaitArea rArea);

    /// Takes rGuest out of every queue that holds it.
    void RemoveGuest(Guest* rGuest);
    /// Hands rGuest back to the pool.
    void RecoverSpawn(Guest* rGuest);

    GuestPool* Pool() const { return mGuestPool.Get(); }
    const GuestQueue& Queue(EGuestQueue rQueue) const { return mQueues[static_cast<size_t>(rQueue)]; }
    /// The queue's field name ("mFirstStandWaitForCheckGuestQueue").
    static const char* QueueName(EGuestQueue rQueue);
    /// Guests in the seven queues together.
    int WaitingGuestCount() const;
    /// Guests in the hotel at rStage of their road.
    int GuestsAt(EGuestStage rStage) const;
    /// The most guests the lobby looks after at once now (those checking in and those
    /// looking for an activity there, or at it), from what is open and staffed.
    int LobbyCeiling() const;
    /// The most guests who may wait to check in in the lobby now.
    int LobbyCheckInRoom() const;
    /// Seconds between two spawns now.
    float SpawnInterval() const;
    /// Whether one more guest may come in now (besides the 60 queued).
    bool LobbyHasRoom() const;
    /// Whether one more guest checked in at the spa has an area-3 activity to expect in time,
    /// rOnTheirWay guests (a desk's line) besides those there already.
    bool SpaHasRoom(int rOnTheirWay = 0) const;
    /// Whether a guest may go on to wait for the spa's desk (one is open and its waiting
    /// room is not full).
    bool SpaWaitHasRoom() const;
    /// A guest looking for an activity in rArea grows impatient only once something is
    /// bought there to do (before that it waits calmly); as of this fixed step.
    bool PatienceRuns(EBelongWaitArea rArea) const;
    /// Counts changes to the queues of every manager: a guest joined, was taken or removed.
    /// While it stays the same no queue gained a guest (one whose guest was destroyed reads it
    /// as gone). Never goes back, so no two states of any managers' queues share a number.
    static unsigned long long QueuesVersion() { return sQueuesVersion; }
    /// Every guest ever spawned, each once.
    const std::vector<engine::Handle<Guest>>& AllGuests() const { return mAllGuest; }

    static void DeclareFields(engine::FieldList<GuestManager>& f);

private:
    void Spawn();
    /// A seated guest of rSeated first (its sofa seat freed), else the head of rStanding.
    Guest* TakeSeatedFirst(EGuestQueue rSeated, EGuestQueue rStanding);

    static inline unsigned long long sQueuesVersion = 0;
    engine::Handle<GuestPool> mGuestPool;
    std::vector<engine::Handle<Guest>> mAllGuest;
    /// The seven queues, indexed by EGuestQueue.
    std::array<GuestQueue, kQueueCount> mQueues;
    /// Starts high, so the first spawn comes on the first fixed step.
    float mSpawnCountTime = 100.0f;
    /// Areas 1 to 3 have an activity bought, as of fixed step mActivityOpenStep.
    mutable std::array<bool, 3> mActivityOpen{};
    mutable long mActivityOpenStep = -1;
};
