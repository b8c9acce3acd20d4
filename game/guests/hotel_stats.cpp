/*
 * Holds the one shared set of counters and files each served guest under its facility's runtime
 * type name.
 */
#include "game/guests/hotel_stats.h"

#include "engine/content/type_registry.h"
#include "game/facilities/base_facility.h"

HotelStats& HotelStats::Get() {
    static HotelStats stats;
    return stats;
}

void HotelStats::CountServed(const BaseFacility* rFacility) {
    // No facility, no count.
    if (!rFacility) return;
    const engine::TypeInfo* type = engine::TypeOf(*rFacility);
    CountServed(type ? type->name : std::string("BaseFacility"));
}
