/*
 * Pairs each arrival with its action, whichever comes first: an early arrival is remembered until
 * the action is armed.
 */
#include "game/guests/guest_ai_path.h"

GuestAIPath::GuestAIPath() {
    onReachedEndOfPath = [this] { OnReachedTarget(); };
}

void GuestAIPath::SetReachCallback(ReachCallback rCallback) {
    mReachCallback = std::move(rCallback);
    if (!mReachCallback) {
        mReachedUnarmed = false;
        return;
    }
    if (mReachedUnarmed) {
        mReachedUnarmed = false;
        ReachCallback action = mReachCallback;  // the action may give the next order
        action();
    }
}

void GuestAIPath::OnReachedTarget() {
    if (!mReachCallback) {
        mReachedUnarmed = true;
        return;
    }
    // Runs a copy, because the action may replace mReachCallback while it is still executing.
    ReachCallback action = mReachCallback;
    action();
}

ENGINE_COMPONENT(GuestAIPath);
