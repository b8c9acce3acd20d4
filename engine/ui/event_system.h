#pragma once
/// The event system: once a frame, before Update, it hit-tests the pointer against the UI
/// and sends pointer down / up / click and begin-drag / drag / end-drag (pointer_events.h).
///   - the hit is the top-most raycast target (ui_draw_list.h)
///   - down goes to the first handler up from the hit; up to the node that got the down
///   - a drag begins once the held pointer has moved dragThreshold pixels from the press; the
///     drag events go to the first drag handler up from the node hit at the press
///   - click: released over the same click handler it was pressed on, and no drag began
/// A frame whose pointer neither moved nor was pressed or released costs nothing: the hit is
/// then found only if someone asks for it (IsPointerOverUi, HitNode).
/// The runtime owns one (Runtime::GetEventSystem()); the loop calls Process.
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Input;
class World;

class EventSystem {
public:
    /// Pixels the held pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    /// Runs this frame's pointer against rWorld's UI.
    void Process(World& rWorld, const Input& rInput);

    /// A UI raycast target is under the pointer this frame (game code: do not walk).
    bool IsPointerOverUi() const {
        Refresh();
        return mOverUi;
    }
    /// The current (or this frame's just ended) press began over a UI raycast target.
    bool PressStartedOverUi() const { return mPressOverUi; }
    bool IsDragging() const { return mDragging; }
    /// The node under the pointer this frame (the raycast target), or null.
    Node* HitNode() const {
        Refresh();
        return mHit.Get();
    }
    /// Forgets the current press without sending anything (scene loads).
    void Reset();

private:
    /// Hit-tests now when this frame skipped it.
    void Refresh() const;
    void BeginPress(PointerEventData& rData);
    void MoveHeld(PointerEventData& rData);
    void EndPress(PointerEventData& rData);

    mutable Handle<Node> mHit;
    mutable bool mOverUi = false;
    mutable World* mStaleWorld = nullptr;  // the hit was not tested this frame
    Vec2 mTestedPosition{-1e9f, -1e9f};  // where the pointer was at the last hit test
    Handle<Node> mPressed;    // got the pointer down
    Handle<Node> mClickable;  // the click handler the press began on
    Handle<Node> mDragged;    // gets the drag events
    Vec2 mPressPosition{0, 0};
    Vec2 mLastPosition{0, 0};
    bool mHolding = false;
    bool mDragging = false;
    bool mPressOverUi = false;
};

/// The current runtime's event system: IsPointerOverUi() for game code.
EventSystem& GetEventSystem();
bool IsPointerOverUi();

}  // namespace engine
