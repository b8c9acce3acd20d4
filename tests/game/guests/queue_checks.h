#pragma once
// Test checks of the guest manager's seven queues.
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"

/// Whether rGuest waits in rQueue of the current guest manager.
inline bool InQueue(EGuestQueue rQueue, const Guest* rGuest) {
    for (auto& g : GuestManager::Instance()->Queue(rQueue))
        if (g == rGuest) return true;
    return false;
}

/// Whether rGuest waits in any of the seven queues.
inline bool InAnyQueue(const Guest* rGuest) {
    for (int q = 0; q < GuestManager::kQueueCount; ++q)
        if (InQueue(static_cast<EGuestQueue>(q), rGuest)) return true;
    return false;
}
