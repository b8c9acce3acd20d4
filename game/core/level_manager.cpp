#include "game/core/level_manager.h"

#include "engine/core/time.h"
#include "engine/nav/navigation.h"
#include "game/core/game_data.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/room_area.h"
#include "game/player/buy_location.h"

void LevelManager::DeclareFields(engine::FieldList<LevelManager>& f) {
    f.Inherit<Singleton_Mono<LevelManager>>()
        .Field("waitArea", &LevelManager::waitArea)
        .Field("mNeedClerkObjs", &LevelManager::mNeedClerkObjs)
        .Field("coffeeRoomArea", &LevelManager::coffeeRoomArea)
        .Field("hotelRoomArea", &LevelManager::hotelRoomArea)
        .Field("hrRoom", &LevelManager::hrRoom)
        .Field("area1", &LevelManager::area1)
        .Field("area2", &LevelManager::area2)
        .Field("hotelTitle", &LevelManager::hotelTitle);
}

void LevelManager::Start() {
    engine::World& world = *GetWorld();
    mCoffeeThreshold = GameData::LevelPrice(kCoffeeAreaThreshold);
    mHotelThreshold = GameData::LevelPrice(kHotelAreaThreshold);
    if (coffeeRoomArea) coffeeRoomArea->ShowThreshold(mCoffeeThreshold);
    if (hotelRoomArea) hotelRoomArea->ShowThreshold(mHotelThreshold);

    // 1. Every active facility restores itself from saved progress, in scene order.
    for (BaseFacility* facility : world.FindAll<BaseFacility>()) facility->Init();
    // A pad paid in full whose last piece was still flying when the last run ended buys its
    // team now, before the clerks look for their stations.
    for (BuyLocation* pad : world.FindAll<BuyLocation>()) pad->CompleteEarlierPayment();

    // 2. The stations a clerk can staff, in priority order.
    mNeedClerkArray.assign(mNeedClerkObjs.size(), nullptr);
    for (size_t i = 0; i < mNeedClerkObjs.size(); ++i)
        if (mNeedClerkObjs[i]) mNeedClerkArray[i] = mNeedClerkObjs[i]->GetComponent<INeedClerk>();

    // 3. The staff re-hires the clerks of earlier runs onto the stations just restored.
    for (IStaffStartup* staff : world.FindAll<IStaffStartup>()) staff->Init();

    // 4. Purchases shown or hidden above change where guests can walk.
    if (auto* nav = engine::Runtime::Get().GetNavigation()) nav->Rescan();
}

void LevelManager::FixedUpdate() {
    // The rooms and zones restore what they show on their own start steps, after this one's
    // rescan (a room open on load drops its cover then): the mesh is rebuilt once more on the
    // first step, when every start has run, so no guest walks round a cover that is gone.
    if (!mStartsDone) {
        mStartsDone = true;
        if (auto* nav = engine::Runtime::Get().GetNavigation()) nav->Rescan();
    }
    mHoldings.Step(engine::Time::kFixedDeltaTime);
    if (GameData::PlayerTotalEarnMoney() >= mCoffeeThreshold && coffeeRoomArea) coffeeRoomArea->JudgeUnlock();
    if (GameData::PlayerTotalEarnMoney() >= mHotelThreshold && hotelRoomArea) hotelRoomArea->JudgeUnlock();
}

INeedClerk* LevelManager::GetANeedClerkFacility() const {
    for (auto& station : mNeedClerkArray)
        if (station && station->IsEnabled() && !station->HasClerk()) return station.Get();
    return nullptr;
}

void FacilityManager::DeclareFields(engine::FieldList<FacilityManager>& f) {
    f.Field("allCheckFacility", &FacilityManager::allCheckFacility);
}

void FacilityManager::FixedUpdate() {
    for (auto& desk : allCheckFacility)
        if (desk) desk->UpdateData();
}

ENGINE_COMPONENT(LevelManager);
ENGINE_COMPONENT(FacilityManager);
