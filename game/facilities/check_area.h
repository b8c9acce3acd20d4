#pragma once
/// CheckArea: the reception desks of one waiting area, grouped in the scene.
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class CheckFacility;

class CheckArea : public engine::Component {
public:
    std::vector<engine::Handle<CheckFacility>> checkFacilities;

    static void DeclareFields(engine::FieldList<CheckArea>& f);
};
