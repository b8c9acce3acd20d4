/*
 * Moves the content by changing its anchoredPosition, comparing rectangles in the content parent's
 * units so that a measured shift can be added to it directly. OnBeginDrag records the starting
 * point, OnDrag places the content relative to it, and LateUpdate estimates a velocity while held,
 * then spends it after release. Drags and glides both end in ClampContent.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/app/runtime.h"

namespace engine {

namespace {

Rect ToSpace(const UiSpace& rSpace, const Rect& rScreen) {
    Vec2 a = rSpace.ToLocal(rScreen.min), b = rSpace.ToLocal(rScreen.max);
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

// Returns false, with both outputs untouched, when there is no content or it has no parent.
bool ScrollRect::Bounds(Rect& rContent, Rect& rView) const {
    RectTransform* c = content.Get();
    if (!c || !c->GetNode()->Parent()) return false;
    UiSpace parent = ComputeUiSpace(c->GetNode()->Parent());
    const Node* viewNode = viewport ? viewport->GetNode() : GetNode();
    rContent = ToSpace(parent, c->ScreenRect());
    rView = ToSpace(parent, ComputeUiSpace(viewNode).ScreenRect());
    return true;
}

float ScrollRect::NormalizedPosition(int rAxis) const {
    Rect c, v;
    if (!Bounds(c, v)) return 0.0f;
    float range = c.Size()[rAxis] - v.Size()[rAxis];
    // Content that fits leaves no range to divide by, so the answer is just one end or the other.
    if (range <= 1e-4f) return v.min[rAxis] > c.min[rAxis] ? 1.0f : 0.0f;
    // Content 1000 wide in a view of 400, its left edge 150 beyond the view's: 150 / 600 = 0.25.
    return (v.min[rAxis] - c.min[rAxis]) / range;
}

void ScrollRect::SetNormalizedPosition(int rAxis, float rValue) {
    Rect c, v;
    if (!Bounds(c, v)) return;
    float range = c.Size()[rAxis] - v.Size()[rAxis];
    // rValue is not clamped: outside 0..1 the content goes past the view's edges.
    float wantedMin = v.min[rAxis] - rValue * range;
    content->anchoredPosition[rAxis] += wantedMin - c.min[rAxis];
}

Vec2 ScrollRect::PointerInContentParent(Vec2 rScreen) const {
    return ComputeUiSpace(content->GetNode()->Parent()).ToLocal(rScreen);
}

void ScrollRect::ClampContent() {
    Rect c, v;
    if (!Bounds(c, v)) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // Content no larger than the view is pinned to its left or bottom edge; this is tested
        // first because it could not meet both edges.
        float shift = 0;
        if (c.Size()[axis] <= v.Size()[axis])
            shift = v.min[axis] - c.min[axis];
        else if (c.min[axis] > v.min[axis])
            shift = v.min[axis] - c.min[axis];
        else if (c.max[axis] < v.max[axis])
            shift = v.max[axis] - c.max[axis];
        if (shift != 0) {
            content->anchoredPosition[axis] += shift;
            // Only the axis that was corrected stops, so a glide carries on along the other.
            mVelocity[axis] = 0;
        }
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& rEvent) {
    if (!content) return;
    mDragging = true;
    mVelocity = {0, 0};
    // From the press, so that the content stays under the finger across the drag threshold.
    mPointerStart = PointerInContentParent(rEvent.pressPosition);
    mContentStart = mPrevPosition = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& rEvent) {
    if (!mDragging || !content) return;
    // Measured from the start of the drag, not added up per frame: a pointer 50 units past an edge
    // must come back those 50 before the content moves again.
    Vec2 moved = PointerInContentParent(rEvent.position) - mPointerStart;
    Vec2 target = mContentStart + moved;
    Vec2& pos = content->anchoredPosition;
    if (horizontal) pos.x = target.x;
    if (vertical) pos.y = target.y;
    ClampContent();
}

void ScrollRect::OnEndDrag(const PointerEventData& rEvent) {
    mDragging = false;
    if (!inertia) mVelocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Runtime::Get().GetTime().deltaTime;
    // Guards the division by dt below.
    if (dt <= 0) return;
    if (mDragging) {
        // Blends towards this frame's speed, by a fifth at dt 0.02 and fully from 0.1 up, so
        // holding still before release lets the velocity fade.
        if (inertia)
            mVelocity += ((c->anchoredPosition - mPrevPosition) / dt - mVelocity) * std::min(1.0f, dt * 10);
        mPrevPosition = c->anchoredPosition;
        return;
    }
    if (!inertia || mVelocity == Vec2(0, 0)) return;
    // The power makes the slowing independent of frame rate: at 0.135, 13.5% of the speed is left
    // after a second.
    mVelocity *= std::pow(decelerationRate, dt);
    if (glm::length(mVelocity) < 1.0f) mVelocity = {0, 0};
    if (horizontal) c->anchoredPosition.x += mVelocity.x * dt;
    if (vertical) c->anchoredPosition.y += mVelocity.y * dt;
    ClampContent();
}

ENGINE_COMPONENT(ScrollRect);

}  // namespace engine
