// The physics layers of the hotel, by the names the scene and the game use.
#include "engine/scene/layers.h"

namespace {
const bool kLayersRegistered [[maybe_unused]] = [] {
    for (const char* name : {"Player", "Guest", "MoneyLocker", "HR", "BuyLocation", "WorkLocation", "Clerk",
                             "Floor", "Obstacle", "Door", "UI"})
        engine::layers::Register(name);
    return true;
}();
}  // namespace
