#pragma once
// The finished hotel for benchmarks.
#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/store/store.h"
#include "game/core/finished_hotel.h"

/// Saves every purchase of the hotel as bought and every zone and room as open, and loads the
/// hotel again: it shows finished, its three zones joined by their gates.
inline void BuyTheWholeHotel(engine::Runtime& rRuntime, engine::MemoryStore& rStore) {
    rRuntime.Scenes().LoadNow(rRuntime.GetWorld(), 1);
    engine::Loop(rRuntime).Frame(engine::Time::kFixedDeltaTime);
    SaveEveryPurchase(rRuntime.GetWorld(), rStore);
    rRuntime.Scenes().LoadNow(rRuntime.GetWorld(), 1);
}
