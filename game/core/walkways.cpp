/*
 * Counts every rescan request, even one made while the runtime has no navigation to rebuild.
 */
#include "game/core/walkways.h"

#include "engine/app/runtime.h"
#include "engine/nav/navigation.h"

namespace walkways {
namespace {
unsigned gRescans = 0;
}

void Rescan() {
    ++gRescans;
    if (auto* nav = engine::Runtime::Get().GetNavigation()) nav->Rescan();
}

unsigned Rescans() { return gRescans; }

}  // namespace walkways
