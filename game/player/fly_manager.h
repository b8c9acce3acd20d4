#pragma once
/// FlyManager: moves nodes along quadratic Bezier curves, one step per fixed step: guests'
/// payments flying into cash piles and carried pieces flying into purchase pads.
/// FlyState: one such flight.
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "game/core/singleton_mono.h"

class FlyState {
public:
    /// A flight of rMTarget from rOriPos through the control point rMidPos to rEndPos (world),
    /// lasting rTotalTime seconds (> 0). The node is not moved until the first step.
    FlyState(engine::Node* rMTarget, engine::Vec3 rOriPos, engine::Vec3 rMidPos, engine::Vec3 rEndPos,
             std::function<void()> rFinishFlyCallback, float rTotalTime);

    /// One fixed step: advance t, move the node to the curve point, end once t passes 1
    /// (then the finishing callback runs, once).
    void UpdateFlyState();

    /// True from creation until the step at which the flight ends.
    bool isFlying = true;

    /// The curve parameter t reached so far (not clamped: slightly above 1 on the last step).
    float Ticker() const { return mTicker; }
    engine::Node* Target() const { return mTarget.Get(); }

private:
    engine::Vec3 Bezier() const;

    engine::Handle<engine::Node> mTarget;
    engine::Vec3 mOriPos;
    engine::Vec3 mMidPos;
    engine::Vec3 mEndPos;
    float mTicker = 0;
    std::function<void()> mFinishFlyCallback;
    float mFlySpeed;  // t per second: 1 / total time
};

class FlyManager : public Singleton_Mono<FlyManager> {
public:
    static void DeclareFields(engine::FieldList<FlyManager>& f) { f.Inherit<Singleton_Mono<FlyManager>>(); }

    /// Starts a flight of rTarget (see FlyState); rTotalTime in seconds, > 0. The flight takes
    /// its first step on the next fixed step; rFinishFlyCallback (may be empty) runs when it lands.
    void AddFlyObj(engine::Node* rTarget, engine::Vec3 rOriPos, engine::Vec3 rMidPos, engine::Vec3 rEndPos,
                   float rTotalTime, std::function<void()> rFinishFlyCallback);

    /// The sweep: last flight to first, flying ones step, finished ones are removed.
    void FixedUpdate() override;

    /// Flights in the list, finished ones not yet swept included.
    size_t FlightCount() const { return mFlyStateList.size(); }
    const FlyState& Flight(size_t rIndex) const { return *mFlyStateList[rIndex]; }

private:
    // Owned one by one so that a flight stays put while its callback adds new flights.
    std::vector<std::unique_ptr<FlyState>> mFlyStateList;
};
