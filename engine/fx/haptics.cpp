/*
 * Queues rumble requests in a shared deque until they are taken, clamping them on entry.
 */
#include "engine/fx/haptics.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {
std::deque<RumbleRequest> gRumbles;
}  // namespace

void Vibrate(float rStrength, float rSeconds) {
    // Makes room before adding: a ninth request pushes out the first.
    if (gRumbles.size() >= kMaxQueuedRumbles) gRumbles.pop_front();
    gRumbles.push_back({std::clamp(rStrength, 0.0f, 1.0f), std::max(0.0f, rSeconds)});
}

std::vector<RumbleRequest> TakeRumbleRequests() {
    std::vector<RumbleRequest> out(gRumbles.begin(), gRumbles.end());
    gRumbles.clear();
    return out;
}

}  // namespace engine
