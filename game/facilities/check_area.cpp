/*
 * Exposes the desk list to scene data and registers the component.
 */
#include "game/facilities/check_area.h"

#include "game/facilities/check_facility.h"

void CheckArea::DeclareFields(engine::FieldList<CheckArea>& f) {
    f.Field("checkFacilities", &CheckArea::checkFacilities);
}

ENGINE_COMPONENT(CheckArea);
