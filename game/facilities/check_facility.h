#pragma once
/// CheckFacility: a reception desk. It calls waiting guests into its line and checks them in
/// while a worker stands on its circle; FacilityManager refreshes it every fixed step.
#include "game/facilities/base_facility.h"

class CheckFacility : public BaseFacility {
public:
    /// One fixed step of the desk: call guests, check the front one in.
    virtual void UpdateData() = 0;
};
