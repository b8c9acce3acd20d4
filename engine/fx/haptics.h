#pragma once
/// Rumble requests: game code asks for a short rumble; the platform drains the queue once a
/// frame and plays it on a device that can rumble (a phone's motor, a game controller), and
/// nothing on a desktop without one. Game code asks only while the player's vibration
/// setting is on. At most kMaxQueuedRumbles are kept; older ones are dropped.
#include <cstddef>
#include <vector>

namespace engine {

struct RumbleRequest {
    /// 0..1.
    float strength = 0.5f;
    /// Seconds.
    float seconds = 0.1f;
};

inline constexpr size_t kMaxQueuedRumbles = 8;

void Vibrate(float rStrength, float rSeconds);
/// The rumbles asked for since the last call, oldest first; empties the queue.
std::vector<RumbleRequest> TakeRumbleRequests();

}  // namespace engine
