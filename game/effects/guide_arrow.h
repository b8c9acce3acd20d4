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
    bool EdgeArrowShown() const { return mEdge && mEdge->ActiveSelf(); }
    engine::Node* EdgeArrow() const { return mEdge.Get(); }
    engine::Node* FeetArrow() const { return mFeet.Get(); }
    /// The ticks shown now over affordable pads.
    int AffordableMarksShown() const;
    /// Whether the game is in play (the gaming panel is open), when guides show.
    static bool InPlay();

private:
    void Hide();
    void PlaceEdgeArrow(engine::Vec3 rFrom, engine::Vec3 rTo);
    void MarkAffordablePads(const GuideSituation& rSituation);

    GuideTarget mTarget;
    engine::Handle<engine::Node> mFeet, mEdge, mPin, mRing;
    engine::Handle<engine::SpriteRenderer> mPinIcon;
    std::vector<engine::Handle<engine::Node>> mTicks;
};
