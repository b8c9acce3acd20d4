#pragma once
/// Sound requests: game code asks for a short sound by name; the platform drains the queue
/// once a frame and plays what it knows (silent headless, and while "SoundIsOn" is 0).
/// Names the platform plays: "coin" (a piece collected), "pay" (a piece paid in), "purchase",
/// "checkin", "slap". The queue keeps at most kMaxQueuedSounds; older requests are dropped.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr size_t kMaxQueuedSounds = 32;

/// Queues a sound by name; cheap, no audio work happens here.
void PlaySound(std::string_view rName);
/// The sounds asked for since the last call, oldest first; empties the queue.
std::vector<std::string> TakeSoundRequests();

}  // namespace engine
