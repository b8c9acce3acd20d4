#pragma once
// A small hotel on a navigation mesh for the guest tests: a wide floor, the guest manager with
// its pool of guests made from the guest template, the birth point and the three waiting-area
// centres, plus whatever a test adds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "game/facilities/base_facility.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"
#include "game/guests/guest_pool.h"
#include "game/guests/queue_checks.h"
#include "test_support.h"

class GuestFixture : public GameTest {
protected:
    /// Birth point and area centres. Area 1's node is lifted, turned and scaled: the points a
    /// guest picks must not care.
    static constexpr engine::Vec3 kBornPos{0, 0, -20};
    static constexpr engine::Vec3 kArea1{2, 0.7f, 1};
    static constexpr engine::Vec3 kArea2{26, 0, 4};
    static constexpr engine::Vec3 kArea3{-24, 0, -5};
    /// A spawn interval no test reaches: the manager spawns nobody unless asked (SpawnOne).
    static constexpr float kNoSpawn = 1e9f;
    /// The first name of kNoSpawn, still used by the station tests.
    static constexpr float kSpawnOnce = kNoSpawn;

    GuestFixture() {
        nav = &engine::NavMeshService::Install(rt);
    }

    /// The hotel; rExtra are more root nodes (JSON, each preceded by a comma). Starts everything
    /// without running a fixed step.
    void BuildHotel(float rSpawnInterval = kNoSpawn, const std::string& rExtra = "") {
        Build(R"({"name": "Hotel", "children": [
            {"name": "Floor", "components": [{"type": "NavSurface", "size": [80, 50]}]},
            {"name": "BornPos", "position": )" +
              At(kBornPos) + R"(},
            {"name": "Area1", "position": )" +
              At(kArea1) + R"(, "rotation": [0, 35, 0], "scale": [3, 1, 3]},
            {"name": "Area2", "position": )" +
              At(kArea2) + R"(},
            {"name": "Area3", "position": )" +
              At(kArea3) + R"(},
            {"name": "GuestManager", "components": [
                {"type": "GuestManager", "bornPos": "../BornPos", "waitArea1": "../Area1", "waitArea2": "../Area2",
                 "waitArea3": "../Area3", "mSpawnIntervalTime": )" +
              std::to_string(rSpawnInterval) + R"(},
                {"type": "GuestPool", "allGuestPrefabs": ["Prefabs/Guest"]}]})" +
              rExtra + "]}");
        nav->Rescan();
        Frame(0.001f);  // starts everything, no fixed step yet
    }

    /// The hotel with something bought to do in area 1, so that a guest's patience runs there
    /// (with nothing to do it waits calmly): a toilet with no line, which calls nobody.
    void BuildHotelWithSomethingToDo(float rSpawnInterval = kNoSpawn, const std::string& rExtra = "") {
        rt.GetStore().SetInt("ToiletArea_0_0", 1);
        BuildHotel(rSpawnInterval, R"(, {"name": "MoneyPool", "components": [{"type": "MoneyPool"}]},
            {"prefab": "Prefabs/Toilet", "name": "Toilet", "position": [30, 0, 20], "components": [
                {"type": "Toilet", "waitPosTransArray": []}]})" + rExtra);
        World().FindNode("Toilet")->GetComponent<BaseFacility>()->Init();
        Frame(0.001f);
    }

    GuestManager* Manager() { return GuestManager::Instance(); }
    GuestPool* Pool() { return Manager()->Pool(); }
    const GuestManager::GuestQueue& Queue(EGuestQueue rQueue) { return Manager()->Queue(rQueue); }

    /// Lets the manager spawn one guest now (one fixed step); it is listed and stepped by the
    /// manager from then on, and walks into area 1 to check in.
    Guest* SpawnOne() {
        const float interval = Manager()->mSpawnIntervalTime;
        Manager()->mSpawnIntervalTime = 0;
        Step(1);
        Manager()->mSpawnIntervalTime = interval;
        return Manager()->AllGuests().back();
    }

    /// A guest from the pool standing at rAt, not listed with the manager (nothing steps it).
    Guest* NewGuest(engine::Vec3 rAt) {
        Guest* guest = Pool()->GetInstance();
        guest->PlaceAt(rAt);
        return guest;
    }

    /// Fixed steps until a timer counted the way the game counts (adding the step length) is
    /// at least rSeconds.
    static int StepsToReach(float rSeconds) {
        float t = 0;
        int n = 0;
        while (t < rSeconds) {
            t += engine::Time::kFixedDeltaTime;
            ++n;
        }
        return n;
    }
    /// The timer after rSteps fixed steps.
    static float TimerAfter(int rSteps) {
        float t = 0;
        for (int i = 0; i < rSteps; ++i) t += engine::Time::kFixedDeltaTime;
        return t;
    }

    engine::NavMeshService* nav = nullptr;
};
