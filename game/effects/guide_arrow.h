#pragma once
/// GuideArrow: shows the player, during play, the next thing to do (ChooseGuideTarget): an
/// arrow on the floor at the avatar's feet turned towards it, a pin bobbing over it with a
/// ring pulsing under it, and, while it lies off screen, a larger arrow at the edge of the
/// screen on the way to it. Its shapes tell the kind of target without colour: a coin pin
/// over a pile, a cart over a pad, a hand over a work circle. Every open pad the carried money
/// pays in full gets a bobbing tick over it (an affordable pad is not told by colour alone).
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/fx/renderers.h"
#include "game/core/singleton_mono.h"
#include "game/player/guide_target.h"

class GuideArrow : public Singleton_Mono<GuideArrow> {
public:
    /// Distance of the feet arrow from the avatar.
    static constexpr float kFeetRadius = 1.6f;
    /// Closer than this the feet arrow hides (the avatar is there).
    static constexpr float kNearDistance = 1.2f;
    /// The edge arrow keeps this far (pixels of the 1080-wide screen) inside the screen.
    static constexpr float kEdgeMargin = 120.0f;

    static void DeclareFields(engine::FieldList<GuideArrow>& f) { f.Inherit<Singleton_Mono<GuideArrow>>(); }

    void Start() override;
    void LateUpdate() override;

    const GuideTarget& Target() const { return mTarget; }
    /// Where to walk now on the way to the target: the next corner of the walk around what
    /// stands in between (the walkable mesh's shortest walk), the target itself when nothing
    /// does. The feet arrow points there.
    engine::Vec3 WayPoint() const { return mWayPoint; }
    bool EdgeArrowShown() const { return mEdge && mEdge->ActiveSelf(); }
    engine::Node* EdgeArrow() const { return mEdge.Get(); }
    engine::Node* FeetArrow() const { return mFeet.Get(); }
    /// The walk to the target is planned again only when the target moves, the avatar has gone
    /// kReplanDistance from where it was planned, the walkable mesh was rebuilt, or
    /// kReplanFrames frames have passed; between plans the feet arrow follows the planned
    /// corners (a plan from a step away has the same corners ahead).
    static constexpr float kReplanDistance = 0.6f;
    static constexpr int kReplanFrames = 30;
    /// Walks planned so far (for tests).
    int PathPlans() const { return mPlans; }
    /// The ticks shown now over affordable pads.
    int AffordableMarksShown() const;
    /// Whether the game is in play (the gaming panel is open), when guides show.
    static bool InPlay();

private:
    void Hide();
    void PlaceEdgeArrow(engine::Vec3 rFrom, engine::Vec3 rTo);
    void MarkAffordablePads(const GuideSituation& rSituation);
    /// Plans the walk from rFrom to rTo when the rule above asks for it.
    void PlanWalk(engine::Vec3 rFrom, engine::Vec3 rTo);
    /// The next planned corner on the way from rFrom to rTo.
    engine::Vec3 NextCorner(engine::Vec3 rFrom, engine::Vec3 rTo) const;

    GuideTarget mTarget;
    engine::Vec3 mWayPoint{0, 0, 0};
    engine::Handle<engine::Node> mFeet, mEdge, mPin, mRing;
    engine::Handle<engine::SpriteRenderer> mPinIcon;
    std::vector<engine::Handle<engine::Node>> mTicks;
    // The last planned walk: its corners, where it started and ended, the mesh it was planned
    // on and the frames since.
    std::vector<engine::Vec3> mCorners;
    engine::Vec3 mPlannedFrom{0, 0, 0}, mPlannedTo{0, 0, 0};
    bool mPlanned = false;
    const void* mPlannedNav = nullptr;
    unsigned mPlannedMesh = 0;
    int mFramesSincePlan = 0;
    int mPlans = 0;
};
