/*
 * Each late update picks one target and re-places a fixed set of sprites that Start created once
 * and LateUpdate relies on. The walk to the target is planned on the navigation mesh and cached
 * between frames; its next corner turns the feet arrow, while the ring and pin stand at the target
 * itself and the edge arrow follows the straight line to it. The ticks over affordable pads are
 * separate: they come from a pool that grows on demand and are refreshed whether or not there is a
 * target.
 */
#include "game/effects/guide_arrow.h"

#include <cmath>

#include "engine/app/runtime.h"
#include "engine/nav/nav_mesh.h"
#include "game/player/player_controller.h"
#include "game/screens/game_manager.h"
#include "game/screens/view_gaming_panel.h"

namespace {

constexpr engine::Color kArrowColor{1.0f, 0.86f, 0.2f, 0.95f};
constexpr engine::Color kEdgeColor{1.0f, 0.55f, 0.15f, 1.0f};

engine::Node* MakeSprite(engine::Node* rParent, const char* rName, engine::SpriteShape rShape,
                         const char* rIcon, engine::Color rColor, engine::Vec2 rSize, bool rBillboard) {
    engine::Node* node = rParent->GetWorld()->CreateNode(rName, rParent);
    auto* sprite = node->AddComponent<engine::SpriteRenderer>();
    sprite->shape = rShape;
    sprite->icon = rIcon;
    sprite->color = rColor;
    sprite->size = rSize;
    sprite->billboard = rBillboard;
    sprite->order = 5;
    return node;
}

/// The turn about the vertical that points a node's +x along rDir (on the floor).
engine::Quat FacingX(engine::Vec3 rDir) {
    // A turn by angle a about +y takes +x to (cos a, 0, -sin a), hence the negated z: for (0, 0,
    // 1) the angle is atan2(-1, 0) = -90 degrees, which does bring +x onto +z.
    return glm::angleAxis(std::atan2(-rDir.z, rDir.x), engine::Vec3(0, 1, 0));
}

const char* PinIcon(GuideTargetKind rKind) {
    switch (rKind) {
        case GuideTargetKind::CashPile:
            return "dollar";
        case GuideTargetKind::Pad:
            return "cart";
        case GuideTargetKind::WorkCircle:
            return "hand";
        default:
            return "map-marker";
    }
}

}  // namespace

bool GuideArrow::InPlay() {
    GameManager* gm = GameManager::Instance();
    ViewGamingPanel* panel = gm ? gm->GamingPanel() : nullptr;
    return panel && panel->GetNode()->ActiveInHierarchy();
}

void GuideArrow::Start() {
    engine::Node* root = GetNode();
    mFeet = MakeSprite(root, "GuideFeetArrow", engine::SpriteShape::Icon, "arrow-right", kArrowColor,
                       {1.1f, 1.1f}, false);
    mEdge = MakeSprite(root, "GuideEdgeArrow", engine::SpriteShape::Icon, "arrow-right", kEdgeColor,
                       {2.2f, 2.2f}, false);
    mRing = MakeSprite(root, "GuideRing", engine::SpriteShape::Ring, "", kArrowColor, {2.4f, 2.4f}, false);
    mPin =
        MakeSprite(root, "GuidePin", engine::SpriteShape::Icon, "map-marker", kEdgeColor, {1.0f, 1.0f}, true);
    // Kept because LateUpdate changes the pin's icon with the kind of target.
    mPinIcon = mPin->GetComponent<engine::SpriteRenderer>();
    Hide();
}

// Leaves the ticks alone; MarkAffordablePads hides those itself.
void GuideArrow::Hide() {
    for (auto* n : {mFeet.Get(), mEdge.Get(), mPin.Get(), mRing.Get()})
        if (n) n->SetActive(false);
}

void GuideArrow::LateUpdate() {
    PlayerController* player = PlayerController::Instance();
    const bool play = player && InPlay();
    const GuideSituation situation = play ? GatherGuideSituation(*GetWorld()) : GuideSituation{};
    mTarget = play ? ChooseGuideTarget(situation) : GuideTarget{};
    // Has to come before the early return: Hide does not touch the ticks, so those of the last
    // frame would otherwise stay up when there is no target.
    MarkAffordablePads(situation);
    if (mTarget.kind == GuideTargetKind::None) {
        Hide();
        return;
    }
    const float t = static_cast<float>(engine::GetTime().time);
    const engine::Vec3 from = player->GetNode()->Position();
    engine::Vec3 to = mTarget.position;
    PlanWalk(from, to);
    mWayPoint = NextCorner(from, to);
    engine::Vec3 d(mWayPoint.x - from.x, 0, mWayPoint.z - from.z);
    const float distance = glm::length(d);
    // On top of the way point there is no direction, and dividing by the tiny length would give
    // NaN or noise, so +z stands in.
    const engine::Vec3 dir = distance > 1e-4f ? d / distance : engine::Vec3(0, 0, 1);

    const float toTarget = glm::length(engine::Vec2(to.x - from.x, to.z - from.z));
    // The limit is 1.2 + 1.6 * 0.5 = 2.0 units. It is measured straight to the target and not to
    // the way point, so the arrow stays visible while the avatar rounds a corner close by.
    const bool far = toTarget > kNearDistance + kFeetRadius * 0.5f;
    mFeet->SetActive(far);
    if (far) {
        const float pulse = 0.08f * std::sin(t * 6.0f);
        // The arrow swings between 1.52 and 1.68 units from the avatar. The floor sprites lie at
        // different heights (ring 0.03, feet arrow 0.04, edge arrow 0.05), so they do not share a
        // plane where they overlap.
        mFeet->SetPosition(engine::Vec3(from.x, 0.04f, from.z) + dir * (kFeetRadius + pulse));
        mFeet->SetRotation(FacingX(dir));
    }
    mRing->SetActive(true);
    mRing->SetPosition({to.x, 0.03f, to.z});
    mRing->SetLocalScale(engine::Vec3(0.85f + 0.15f * std::sin(t * 4.0f)));
    mPin->SetActive(true);
    mPin->SetPosition({to.x, 2.6f + 0.25f * std::sin(t * 3.5f), to.z});
    mPinIcon->icon = PinIcon(mTarget.kind);
    PlaceEdgeArrow(from, to);
}

void GuideArrow::PlanWalk(engine::Vec3 rFrom, engine::Vec3 rTo) {
    auto* nav = engine::NavMeshService::Current();
    auto flat = [](engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); };
    // Counted before the test: a plan resets it to 0, the next 29 calls can reuse that plan, and
    // the 30th plans again.
    ++mFramesSincePlan;
    // The target is compared exactly, so one that moves is planned for in every frame it moves.
    // The mesh needs both checks: the pointer tells a different service, the rescan count a
    // rebuild of the same one.
    const bool fresh = mPlanned && rTo == mPlannedTo && nav == mPlannedNav &&
                       (nav ? nav->Rescans() : 0u) == mPlannedMesh && mFramesSincePlan < kReplanFrames &&
                       flat(rFrom, mPlannedFrom) < kReplanDistance;
    if (fresh) return;
    // Without a mesh the list is empty and NextCorner leads straight to the target.
    mCorners = nav ? nav->StraightPath(rFrom, rTo) : std::vector<engine::Vec3>{};
    // The corners the avatar stood on when the walk was planned lie behind it from then on.
    size_t ahead = 0;
    while (ahead < mCorners.size() && flat(mCorners[ahead], rFrom) < 0.4f) ++ahead;
    // Only the leading corners go; a later one that passes near the start again is kept, since the
    // walk still leads there.
    mCorners.erase(mCorners.begin(), mCorners.begin() + static_cast<std::ptrdiff_t>(ahead));
    mPlanned = true;
    mPlannedFrom = rFrom;
    mPlannedTo = rTo;
    mPlannedNav = nav;
    mPlannedMesh = nav ? nav->Rescans() : 0u;
    mFramesSincePlan = 0;
    ++mPlans;
}

engine::Vec3 GuideArrow::NextCorner(engine::Vec3 rFrom, engine::Vec3 rTo) const {
    // The target itself may stand off the mesh (a work circle behind its counter): the walk
    // ends at the nearest reachable point, and from there it is straight on.
    for (const engine::Vec3& c : mCorners) {
        // Passes over corners reached since the plan was made; they stay in the list, which only
        // PlanWalk changes.
        if (glm::length(engine::Vec2(c.x - rFrom.x, c.z - rFrom.z)) < 0.4f) continue;
        // A corner this close to the target counts as the end of the walk. With the target at x =
        // 5 and the walk ending at x = 4.5, the gap of 0.5 is under 0.6, so the arrow points at
        // the target itself.
        if (glm::length(engine::Vec2(c.x - rTo.x, c.z - rTo.z)) < 0.6f) return rTo;
        return {c.x, rTo.y, c.z};
    }
    return rTo;
}

// Each pad is compared with the whole carried amount, not with what is left after the others: with
// 50 carried, pads needing 30 and 40 both get a tick.
void GuideArrow::MarkAffordablePads(const GuideSituation& rSituation) {
    size_t used = 0;
    const float t = static_cast<float>(engine::GetTime().time);
    for (const auto& pad : rSituation.pads) {
        if (pad.remaining <= 0 || pad.remaining > rSituation.carried) continue;
        // The pool grows by one only when all its ticks are in use, so its size is the largest
        // number shown at once so far.
        if (used == mTicks.size())
            mTicks.push_back(MakeSprite(GetNode(), "AffordableTick", engine::SpriteShape::Icon, "check",
                                        engine::Color{0.3f, 0.85f, 0.3f, 1.0f}, {0.8f, 0.8f}, true));
        engine::Node* tick = mTicks[used++].Get();
        tick->SetActive(true);
        tick->SetPosition(pad.position + engine::Vec3(0.9f, 1.2f + 0.15f * std::sin(t * 5.0f), 0));
    }
    // Ticks left over from a frame with more affordable pads are hidden, not destroyed, and used
    // again later.
    for (size_t i = used; i < mTicks.size(); ++i) mTicks[i]->SetActive(false);
}

int GuideArrow::AffordableMarksShown() const {
    int n = 0;
    for (auto& tick : mTicks) n += tick && tick->ActiveSelf() ? 1 : 0;
    return n;
}

void GuideArrow::PlaceEdgeArrow(engine::Vec3 rFrom, engine::Vec3 rTo) {
    auto* camera = GetWorld()->FindFirst<engine::Camera>();
    const engine::Vec2 screen = engine::GetInput().ScreenSize();
    // Scales the margin with the screen width: 720 pixels wide gives 120 * 720 / 1080 = 80 pixels.
    const float margin = kEdgeMargin * screen.x / 1080.0f;
    if (!camera) {
        mEdge->SetActive(false);
        return;
    }
    const engine::Camera::Projector project = camera->ScreenProjector(screen);
    auto inside = [&](engine::Vec3 p) {
        const engine::Vec3 s = project(p);
        // A point behind the camera can still project to coordinates within the screen, so the
        // depth must be positive too.
        return s.z > 0 && s.x >= margin && s.x <= screen.x - margin && s.y >= margin &&
               s.y <= screen.y - margin;
    };
    const engine::Vec3 to(rTo.x, 0, rTo.z), from(rFrom.x, 0, rFrom.z);
    // The search below needs a start inside the margins and an end outside them. This also ensures
    // that the two points differ, so the direction can be normalised.
    if (inside(to) || !inside(from)) {
        mEdge->SetActive(false);
        return;
    }
    // The farthest point towards the target that is still on screen.
    float lo = 0, hi = 1;
    // Bisection: lo stays inside and hi outside while the gap halves 24 times, down to about
    // 1/16,000,000 of the way.
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (inside(from + (to - from) * mid) ? lo : hi) = mid;
    }
    const engine::Vec3 dir = glm::normalize(to - from);
    const float pulse = 0.15f * std::sin(static_cast<float>(engine::GetTime().time) * 6.0f);
    mEdge->SetActive(true);
    // Pulled back from the border point by 0.75 to 1.05 units as it pulses, towards the avatar.
    mEdge->SetPosition(from + (to - from) * lo - dir * (0.9f - pulse) + engine::Vec3(0, 0.05f, 0));
    mEdge->SetRotation(FacingX(dir));
}

ENGINE_COMPONENT(GuideArrow);
