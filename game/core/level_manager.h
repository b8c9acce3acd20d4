#pragma once
/// LevelManager: brings the hotel to life. On start, in this order: every facility's Init()
/// from saved progress; the purchases whose price was paid in full before the last run ended
/// are completed; the list of stations a clerk can staff; the staff restores the
/// clerks of earlier runs; the walkable mesh is rescanned. Every fixed step it opens the
/// coffee rooms at 400 and the hotel rooms at 500 total earnings (on the first tier), and it
/// keeps the money the player holds (carried and in the piles) in the save.
/// FacilityManager: refreshes every reception desk, in list order, every fixed step.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/singleton_mono.h"
#include "game/facilities/base_facility.h"
#include "game/player/holdings.h"

class RoomArea;
class CheckFacility;

/// The staff side of the level: re-hire the clerks of earlier runs at the start-up, and staff a
/// station bought later. The staff manager implements it; Init runs after the facilities and
/// the station list exist.
class IStaffStartup {
public:
    virtual ~IStaffStartup() = default;
    virtual void Init() = 0;
    /// A purchase was made in play: hired clerks still without a station take the open ones.
    virtual void StationsChanged() {}
};

class LevelManager : public Singleton_Mono<LevelManager> {
public:
    /// Total earnings that open the coffee rooms and the hotel rooms, on the first tier (the
    /// tiers above raise them as they raise the prices).
    static constexpr int kCoffeeAreaThreshold = 400;
    static constexpr int kHotelAreaThreshold = 500;

    /// The hotel's name as its guests read it: the begin panel and the opening banner show it.
    std::string hotelTitle;

    engine::Handle<engine::Node> waitArea;
    std::vector<engine::Handle<engine::Node>> mNeedClerkObjs;
    std::vector<engine::Handle<INeedClerk>> mNeedClerkArray;
    engine::Handle<RoomArea> coffeeRoomArea;
    engine::Handle<RoomArea> hotelRoomArea;
    engine::Handle<engine::Node> hrRoom;
    engine::Handle<engine::Node> area1;
    engine::Handle<engine::Node> area2;

    static void DeclareFields(engine::FieldList<LevelManager>& f);

    void Start() override;
    void FixedUpdate() override;
    /// The first station, in list order, that is open and has no worker; null when none.
    INeedClerk* GetANeedClerkFacility() const;

private:
    bool mStartsDone = false;  // the first fixed step has rescanned the walkable mesh
    HoldingsKeeper mHoldings;
    int mCoffeeThreshold = kCoffeeAreaThreshold;  // at the level's tier, from the start step
    int mHotelThreshold = kHotelAreaThreshold;
};

class FacilityManager : public engine::Component {
public:
    std::vector<engine::Handle<CheckFacility>> allCheckFacility;

    static void DeclareFields(engine::FieldList<FacilityManager>& f);
    void FixedUpdate() override;
};
