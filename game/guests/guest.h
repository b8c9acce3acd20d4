#pragma once
/// Guest: one hotel guest walking between the waiting areas, lines and guest spots.
/// The spots and facilities give it its orders through these operations.
#include "engine/scene/component.h"

class Guest : public engine::Component {
public:
    /// Sets the float "AniIndex" of the guest's animator: 0 idle, 1 walking, 2 seated,
    /// 3 spinning, 5 lying.
    virtual void SetAni(int rIndex) = 0;
    /// Walks back into area 1 and waits there for another activity.
    virtual void MoveToWaitArea1RandomPosWaitForHaveFun() = 0;
    /// Walks to area 2 to check in again at an area-2 desk.
    virtual void MoveToWaitArea2RandomPosWaitForCheck() = 0;
    /// Walks into area 3 and waits there for another activity.
    virtual void MoveToWaitArea3RandomPosWaitForHaveFun() = 0;
    /// Leaves the hotel: out of every queue, back to the birth point and the pool.
    virtual void Leave() = 0;
    /// Switches the path agent off so the guest can be placed freely.
    virtual void CloseAI() = 0;
};
