#pragma once
/// GuestManager: brings guests into the hotel and keeps the seven queues of guests who wait:
/// the three waiting areas, standing or seated, waiting to check in or for an activity. It
/// spawns a guest at the birth point every mSpawnIntervalTime seconds while fewer than 60
/// guests are queued, hands the heads of the queues to the facilities that call for guests,
/// takes a leaving guest out of every queue, and runs every guest's fixed step.
///
/// Queues are first in, first out, and hold a guest at most once. Taking from an empty queue
/// gives null. Removing a guest keeps the others in the order they joined.
#include <deque>
#include <vector>

#include "engine/content/type_registry.h"
#include "game/core/singleton_mono.h"
#include "game/facilities/facility_types.h"

class Guest;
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
    /// Seconds between two spawns.
    float mSpawnIntervalTime = 2.0f;

    void Start() override;
    /// A spawn attempt, then every guest's step in the order they were first spawned.
    void FixedUpdate() override;

    // --- joining (each adds the guest only if that queue does not hold it yet) ---
    void JoinIntoFirstStandWaitForCheckGuestQueue(Guest* rGuest);
    void JoinIntoFirstSitWaitForCheckGuestQueue(Guest* rGuest);
    void JointIntoFirstWaitForHaveFunGuestQueue(Guest* rGuest);
    void JointIntoSecondStandWaitForCheckGuestQueue(Guest* rGuest);
    void JointIntoSecondSitWaitForCheckGuestQueue(Guest* rGuest);
    void JointIntoThirdStandWaitForHaveFunGuestQueue(Guest* rGuest);
    void JointIntoThirdSitWaitForHaveFunGuestQueue(Guest* rGuest);

    // --- taking the head (null when the queue is empty) ---
    Guest* GetAStandWaitForCheckGuestFromWaitArea1();
    Guest* GetASitWaitForCheckGuestFromWaitArea1();
    Guest* GetAStandWaitForCheckGuestFromWaitArea2();
    Guest* GetASitWaitForCheckGuestFromWaitArea2();
    Guest* GetAStandWaitForHaveFunGuestFromWaitArea3();
    Guest* GetASitWaitForHaveFunGuestFormWaitArea3();
    /// The head of the area-1 have-fun queue.
    Guest* GetAHaveFunGuest();
    /// The next guest looking for an activity in rArea, taken out of its queue: in area 3 a
    /// seated guest first (its seat freed), then a standing one; in area 1 the have-fun queue;
    /// nobody in area 2. Null when nobody waits.
    Guest* TakeActivityGuest(EBelongWaitArea rArea);

    /// Takes rGuest out of every queue that holds it.
    void RemoveGuest(Guest* rGuest);
    /// Hands rGuest back to the pool.
    void RecoverSpawn(Guest* rGuest);

    GuestPool* Pool() const { return mGuestPool.Get(); }
    const GuestQueue& Queue(EGuestQueue rQueue) const;
    /// The queue's field name ("mFirstStandWaitForCheckGuestQueue").
    static const char* QueueName(EGuestQueue rQueue);
    /// Guests in the seven queues together.
    int WaitingGuestCount() const;
    /// Guests who have left the hotel so far, content or angry (back at the birth point).
    int LeftContentCount() const { return mLeftContent; }
    int LeftAngryCount() const { return mLeftAngry; }
    /// Every guest ever spawned, each once.
    const std::vector<engine::Handle<Guest>>& AllGuests() const { return mAllGuest; }

    static void DeclareFields(engine::FieldList<GuestManager>& f);

private:
    void Spawn();
    GuestQueue& QueueRef(EGuestQueue rQueue);
    static void Join(GuestQueue& rQueue, Guest* rGuest);
    static Guest* TakeHead(GuestQueue& rQueue);

    engine::Handle<GuestPool> mGuestPool;
    std::vector<engine::Handle<Guest>> mAllGuest;
    GuestQueue mFirstStandWaitForCheckGuestQueue;
    GuestQueue mFirstSitWaitForCheckGuestQueue;
    GuestQueue mFirstWaitForHaveFunGuestQueue;
    GuestQueue mSecondStandWaitForCheckGuestQueue;
    GuestQueue mSecondSitWaitForCheckGuestQueue;
    GuestQueue mThirdStandWaitForHaveFunGuestQueue;
    GuestQueue mThirdSitWaitForHaveFunGuestQueue;
    /// Starts high, so the first spawn comes on the first fixed step.
    float mSpawnCountTime = 100.0f;
    int mLeftContent = 0;
    int mLeftAngry = 0;
};
