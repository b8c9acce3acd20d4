/*
 * Passes sound names from PlaySound to TakeSoundRequests through one mutex-guarded queue, so the
 * two may run on different threads; a 33rd waiting name pushes out the oldest.
 */
#include "engine/fx/sound.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {
std::mutex gMutex;
std::deque<std::string> gQueue;
}  // namespace

void PlaySound(std::string_view rName) {
    std::lock_guard lock(gMutex);
    if (gQueue.size() >= kMaxQueuedSounds) gQueue.pop_front();
    gQueue.emplace_back(rName);
}

std::vector<std::string> TakeSoundRequests() {
    std::lock_guard lock(gMutex);
    std::vector<std::string> out(gQueue.begin(), gQueue.end());
    gQueue.clear();
    return out;
}

}  // namespace engine
