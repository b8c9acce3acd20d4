#pragma once
/// Guest: one hotel guest. It walks where it is sent: MoveToTarget is the one walking order,
/// and the waiting-area orders, the sofa seat and leaving are built on it. Facilities take it
/// out of GuestManager's queues and send it to sofa seats, lines and guest spots; the guest
/// itself picks its point in a waiting area, joins that area's queue and, after looking for
/// an activity for 150 s, grows angry and leaves. GuestManager runs FixedUpdateGuestData()
/// for every guest every fixed step.
///
/// Its thought bubble shows only when the guest wants something the player can give: a guest
/// looking for an activity for more than kUrgentShare of its patience shows what it would
/// like to do; the front guest of a line whose station has nobody at work rings the bell.
///
/// A walking order arms its arrival action one frame later; any later order drops it.
/// The orders the guest spots give are virtual, so a stand-in guest can record them.
#include <cstdint>
#include <functional>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/guests/guest_ai_path.h"

namespace engine {
class Animator;
class ParticleEffect;
}  // namespace engine
class Idea;
class SofaSeat;
class WaitingArea;

enum class EGuestState : int32_t {
    None = 0,      ///< never given an order
    Standing = 1,  ///< nothing enters it
    Moving = 2,    ///< every walking order; also waiting to check in, at a spot, walking out
    Sitting = 3,   ///< held on a sofa seat
    Finding = 4,   ///< looking for an activity in area 1 or 3: bubble and anger run
    Checking = 5,  ///< at its place in a reception desk's line
    Waiting = 6,   ///< at its place in a service counter's or toilet's line
};

ENGINE_ENUM_NAMES(EGuestState, {EGuestState::None, "None"}, {EGuestState::Standing, "Standing"},
                  {EGuestState::Moving, "Moving"}, {EGuestState::Sitting, "Sitting"},
                  {EGuestState::Finding, "Finding"}, {EGuestState::Checking, "Checking"},
                  {EGuestState::Waiting, "Waiting"});

/// Where a guest is on its road through the hotel (the hotel's pace counts them by it).
enum class EGuestStage : int32_t {
    Out = 0,           ///< in the pool
    LobbyCheckIn = 1,  ///< in area 1, to check in (standing, seated or at a desk)
    LobbyFun = 2,      ///< checked in, in area 1: looking for an activity, in its line or at it
    SpaCheckIn = 3,    ///< in area 2, to check in at the spa
    SpaFun = 4,        ///< checked in at the spa: looking for an area-3 activity, in its line or at it
    Leaving = 5,       ///< on the way out
};

class Guest : public engine::Component {
public:
    /// Animation indices ("AniIndex").
    static constexpr int kIdleAni = 0;
    static constexpr int kWalkAni = 1;
    static constexpr int kSeatedAni = 2;
    /// Share of its patience after which a guest looking for an activity shows what it wants.
    static constexpr float kUrgentShare = 0.5f;
    /// The bubble of the front guest of a line nobody serves.
    static constexpr const char* kServiceIcon = "bell";

    /// The guest's walker: set on the template, taken again on start.
    engine::Handle<GuestAIPath> mGuestAI;
    /// Facilities write it directly (lines, spots).
    EGuestState CurState = EGuestState::None;
    /// The thought bubble: set on the template (the first order closes it before start).
    engine::Handle<Idea> mIdea;
    /// Plays while the guest is angry.
    engine::Handle<engine::ParticleEffect> angryEffect;

    void Start() override;
    /// One fixed step: a guest looking for an activity counts toward anger and shows its
    /// bubble; a seated guest is held on its seat; a guest standing on its waiting place
    /// steps aside while the innkeeper passes (never inside one another) and back after.
    void FixedUpdateGuestData();
    /// How close the innkeeper may come to a guest on its waiting place, and how far the guest
    /// steps aside at most.
    static constexpr float kMakeWayDistance = 0.75f;
    static constexpr float kMakeWayAtMost = 0.7f;

    // --- walking orders (guest_orders.cpp) ---
    /// Walks to rPos; rReachedCallback runs on arrival (armed one frame after the order).
    void MoveToTarget(engine::Vec3 rPos, ReachCallback rReachedCallback);
    /// Joins the area-1 stand check-in queue and walks to a random point of area 1.
    void MoveToWaitArea1RandomPosWaitForCheck();
    /// Walks to a random point of area 1 and, there, joins the area-1 have-fun queue.
    virtual void MoveToWaitArea1RandomPosWaitForHaveFun();
    /// Joins the area-2 stand check-in queue and walks to a random point of area 2.
    virtual void MoveToWaitArea2RandomPosWaitForCheck();
    /// Joins the area-3 stand have-fun queue and walks to a random point of area 3.
    virtual void MoveToWaitArea3RandomPosWaitForHaveFun();
    /// Claims rSofaSeat at once and walks there to sit down.
    void FindSofaSeat(SofaSeat* rSofaSeat);
    /// Frees the claimed seat at once (the caller's next order moves the guest).
    void LeaveSofaSeat();
    /// Out of every queue and back to the birth point, where the guest returns to the pool.
    virtual void Leave();
    /// Puts the guest (and its walker) at rPos at once.
    void PlaceAt(engine::Vec3 rPos);
    /// The waiting area whose place the guest holds (standing there or on its way), or null.
    WaitingArea* HeldPlaceArea() const { return mPlaceArea.Get(); }
    int HeldPlace() const { return mPlaceIndex; }
    /// A timed sequence that waits one frame and then runs rAction (rTime does not change it).
    void DelayToDo(float rTime, std::function<void()> rAction);

    // --- state, pose and anger (guest.cpp) ---
    /// Sets the animator's float "AniIndex": 0 idle, 1 walking, 2 seated, 3 spinning, 5 lying.
    virtual void SetAni(int rIndex);
    /// Switches the walker off, so the guest stops and can be placed freely.
    virtual void CloseAI();
    /// Enters rState; entering Finding restarts the anger count and calms the guest.
    void TurnState(EGuestState rState);
    void TurnAngry(bool rIsAngry);
    /// A new visit begins (the pool hands the guest out again): calm, the anger count from 0.
    void Calm();
    /// The station whose line this guest fronts has nobody at work (true) or has (false);
    /// every walking order forgets it.
    void SetWaitingForService(bool rWaiting) { mWaitingForService = rWaiting; }
    bool IsWaitingForService() const { return mWaitingForService; }

    bool IsAngry() const { return mIsAngry; }
    EGuestStage Stage() const { return mStage; }
    /// The pool has taken the guest back.
    void BackInThePool() { mStage = EGuestStage::Out; }
    float AngryTime() const { return mAngryTime; }
    float AngryCountTime() const { return mAngryCountTime; }
    SofaSeat* ClaimedSeat() const { return mSofaSeat.Get(); }
    /// The seat's SitTrans while seated.
    engine::Node* SeatTrans() const { return mSeat.Get(); }

    static void DeclareFields(engine::FieldList<Guest>& f);

private:
    GuestAIPath* AI();
    /// A place to wait at in the area around rCentre (its WaitingArea's next free place, else
    /// a random point); the guest holds it until its next order. rFacing: the way to face there.
    engine::Vec3 TakeWaitingPlace(const engine::Node& rCentre, engine::Vec2 rDefaultHalfSize, engine::Quat& rFacing);
    /// Walks to a waiting place, holding it: rThere runs on arrival, after the guest has turned
    /// to face the area's front.
    void WalkToWaitingPlace(const engine::Node& rCentre, engine::Vec2 rDefaultHalfSize, std::function<void()> rThere);
    void ReleasePlace();
    /// On its waiting place: out of the innkeeper's way, else back onto the place.
    void MakeWay();
    /// Back on the floor (height 0) after being held on a seat or a spot.
    void StandOnFloor();

    engine::Handle<SofaSeat> mSofaSeat;
    engine::Handle<engine::Animator> mAnimator;
    engine::Handle<engine::Node> mSeat;
    /// How long a guest may look for an activity before it grows angry, seconds.
    float mAngryTime = 150.0f;
    float mAngryCountTime = 0;
    bool mIsAngry = false;
    EGuestStage mStage = EGuestStage::Out;
    engine::Handle<WaitingArea> mPlaceArea;
    int mPlaceIndex = -1;
    bool mKeepPlace = false;  // the walk goes to the place just taken
    bool mWaitingForService = false;
    // Walking orders given so far: an arrival action armed for an older order is void.
    uint64_t mOrderCount = 0;
};
