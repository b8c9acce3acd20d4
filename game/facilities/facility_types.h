#pragma once
/// What the facilities share besides their base: the waiting areas guests belong to, how a
/// desk worker stands, and the facilities whose spots a service counter hands out.
#include "engine/content/field_codec.h"

class PlayLocation;

/// The three waiting areas of the hotel.
enum class EBelongWaitArea { WaitArea1 = 0, WaitArea2 = 1, WaitArea3 = 2 };

/// The pose a reception desk gives its worker.
enum class EWorkPose { Stand = 0, Sit = 1 };

ENGINE_ENUM_NAMES(EBelongWaitArea, {EBelongWaitArea::WaitArea1, "WaitArea1"},
                  {EBelongWaitArea::WaitArea2, "WaitArea2"}, {EBelongWaitArea::WaitArea3, "WaitArea3"});
ENGINE_ENUM_NAMES(EWorkPose, {EWorkPose::Stand, "Stand"}, {EWorkPose::Sit, "Sit"});

/// A facility whose guest spots a service counter fills.
class IMultiCheck {
public:
    virtual ~IMultiCheck() = default;
    /// The first spot of the facility's list that is free, or null; the spot is not reserved.
    virtual PlayLocation* GetAEmptyPlayLocation() = 0;
};
