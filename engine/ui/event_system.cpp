/*
 * Turns the pointer's state into UI events. Process hit-tests the pointer, then runs BeginPress,
 * MoveHeld and EndPress in that order, so one call can carry a press from start to finish. The
 * nodes found at the press are kept in mPressed, mClickable and mDragged until the press ends, and
 * later events go to them wherever the pointer has moved. When the pointer is idle the hit test is
 * put off, and Refresh makes it up on demand.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

namespace {

// Gathers the enabled components of rNode that implement I. A null or inactive node gives an empty
// list, so callers need no check of their own.
template <class I>
std::vector<I*> HandlersOn(Node* rNode) {
    std::vector<I*> out;
    if (!rNode || !rNode->ActiveInHierarchy()) return out;
    for (auto& c : rNode->Components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && c->Enabled() && !c->IsDestroyPending())
            out.push_back(h);
    return out;
}

/// The first node, from rFrom up, with an active handler of I.
template <class I>
Node* FindHandler(Node* rFrom) {
    for (Node* n = rFrom; n; n = n->Parent())
        if (!HandlersOn<I>(n).empty()) return n;
    return nullptr;
}

// Any one of the three drag interfaces is enough, so a nearer node with just an end-drag handler
// is chosen over a parent that handles the whole drag.
Node* FindDragHandler(Node* rFrom) {
    for (Node* n = rFrom; n; n = n->Parent())
        if (!HandlersOn<IDragHandler>(n).empty() || !HandlersOn<IBeginDragHandler>(n).empty() ||
            !HandlersOn<IEndDragHandler>(n).empty())
            return n;
    return nullptr;
}

// Calls the handlers on this one node and goes no further up; finding the right node is the
// caller's job.
template <class I, class F>
void Send(Node* rNode, F&& rCall) {
    for (I* h : HandlersOn<I>(rNode)) rCall(*h);
}

}  // namespace

void EventSystem::Process(World& rWorld, const Input& rInput) {
    // Cleared here and not in EndPress, so PressStartedOverUi still answers for a press that ended
    // in the previous call.
    if (!mHolding) mPressOverUi = false;
    const Vec2 pos = rInput.PointerPosition();
    if (rInput.PointerDown() || rInput.PointerUp() || pos != mTestedPosition) {
        Graphic* top = RaycastTop(rWorld, pos);
        mHit = top ? top->GetNode() : nullptr;
        mOverUi = top != nullptr;
        mTestedPosition = pos;
        mStaleWorld = nullptr;
    } else {
        mStaleWorld = &rWorld;  // the UI under a still pointer may have changed: test when asked
    }

    PointerEventData data;
    data.position = pos;
    data.hit = mHit.Get();
    if (rInput.PointerDown()) {
        // A second down without an up in between closes the old press first, so its pressed node
        // still gets its up.
        if (mHolding) EndPress(data);
        BeginPress(data);
    }
    // Runs before EndPress, so a pointer released 12 pixels away in a single step still gets
    // begin-drag, drag and end-drag, and no click.
    if (mHolding) MoveHeld(data);
    if (rInput.PointerUp() && mHolding) EndPress(data);
    mLastPosition = pos;
}

void EventSystem::Refresh() const {
    if (!mStaleWorld) return;
    Graphic* top = RaycastTop(*mStaleWorld, mTestedPosition);
    mHit = top ? top->GetNode() : nullptr;
    mOverUi = top != nullptr;
    mStaleWorld = nullptr;
}

void EventSystem::BeginPress(PointerEventData& rData) {
    mHolding = true;
    mDragging = false;
    // mOverUi is current here without Refresh, because a pointer down forces the hit test in
    // Process.
    mPressOverUi = mOverUi;
    mPressPosition = mLastPosition = rData.position;
    Node* hit = mHit.Get();
    Node* down = FindHandler<IPointerDownHandler>(hit);
    Node* click = FindHandler<IPointerClickHandler>(hit);
    mClickable = click;
    // With no down handler the click handler counts as the pressed node, and it gets the up if it
    // handles one.
    mPressed = down ? down : click;
    mDragged = FindDragHandler(hit);
    rData.pressPosition = mPressPosition;
    rData.pressed = mPressed.Get();
    rData.dragged = mDragged.Get();
    if (down) Send<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(rData); });
}

void EventSystem::MoveHeld(PointerEventData& rData) {
    rData.pressPosition = mPressPosition;
    rData.delta = rData.position - mLastPosition;
    rData.dragged = mDragged.Get();
    bool began = false;
    // The distance is measured from the press point, not from the last frame, and the limit is
    // inclusive: a move of (6, 8) has length 10 and begins a drag at the default threshold.
    if (!mDragging && rData.dragged && glm::length(rData.position - mPressPosition) >= dragThreshold) {
        mDragging = began = true;
        rData.dragging = true;
        // A drag takes the press over: the pressed control is released and will not click.
        if (Node* pressed = mPressed.Get(); pressed && pressed != rData.dragged) {
            rData.pressed = pressed;
            Send<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(rData); });
            // Stops EndPress from sending a second up. A pressed node that is also the dragged one
            // stays set and gets its up at the release.
            mPressed = nullptr;
        }
        rData.pressed = mPressed.Get();
        Send<IBeginDragHandler>(rData.dragged, [&](auto& h) { h.OnBeginDrag(rData); });
    }
    rData.pressed = mPressed.Get();
    rData.dragging = mDragging;
    // The frame that begins the drag sends OnDrag as well; after that a still pointer sends none.
    if (mDragging && (began || rData.delta != Vec2(0, 0)))
        Send<IDragHandler>(mDragged.Get(), [&](auto& h) { h.OnDrag(rData); });
}

void EventSystem::EndPress(PointerEventData& rData) {
    mHolding = false;
    rData.pressPosition = mPressPosition;
    rData.pressed = mPressed.Get();
    rData.dragged = mDragged.Get();
    rData.dragging = mDragging;
    if (Node* pressed = mPressed.Get())
        Send<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(rData); });
    Node* clickable = mClickable.Get();
    // The handler is looked up again from the node now under the pointer, so pressing on one child
    // of a button and releasing on another still clicks.
    if (!mDragging && clickable && FindHandler<IPointerClickHandler>(mHit.Get()) == clickable)
        Send<IPointerClickHandler>(clickable, [&](auto& h) { h.OnPointerClick(rData); });
    if (mDragging)
        if (Node* dragged = mDragged.Get())
            Send<IEndDragHandler>(dragged, [&](auto& h) { h.OnEndDrag(rData); });
    mDragging = false;
    mPressed = mClickable = mDragged = nullptr;
}

void EventSystem::Reset() {
    mHit = mPressed = mClickable = mDragged = nullptr;
    mHolding = mDragging = mOverUi = mPressOverUi = false;
    mStaleWorld = nullptr;
    // A position far off any screen makes the next Process see a moved pointer and test again.
    mTestedPosition = {-1e9f, -1e9f};
}

EventSystem& GetEventSystem() {
    return Runtime::Get().GetEventSystem();
}
bool IsPointerOverUi() {
    return GetEventSystem().IsPointerOverUi();
}

}  // namespace engine
