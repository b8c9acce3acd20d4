#pragma once
// A small hotel on a navigation mesh for the staffed stations: the guest manager with guests
// from the guest template (it spawns nobody by itself: the tests queue their own guests), the
// money pool and flights for the takings, the level managers that restore purchases and
// refresh the desks, and workers (a bare character standing in for the avatar, or a clerk).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "game/core/game_data.h"
#include "game/core/level_manager.h"
#include "game/facilities/sofa_seat.h"
#include "game/facilities/wait_line.h"
#include "game/guests/guest.h"
#include "game/guests/guest_ai_path.h"
#include "game/guests/guest_manager.h"
#include "game/guests/guest_pool.h"
#include "game/player/money_locker.h"
#include "game/guests/queue_checks.h"
#include "test_support.h"

class StationFixture : public GameTest {
protected:
    /// Where the test guests wait before a station calls them.
    static constexpr engine::Vec3 kCrowd{0, 0, -8};

    StationFixture() {
        nav = &engine::NavMeshService::Install(rt);
    }

    /// The hotel with rStations (root nodes, each preceded by a comma). rDesks are the desks
    /// FacilityManager refreshes (paths from the scene root).
    void BuildStations(const std::string& rStations, const std::vector<std::string>& rDesks = {}) {
        std::string desks;
        for (const std::string& d : rDesks) desks += (desks.empty() ? "\"/" : ", \"/") + d + "\"";
        Build(R"({"name": "Hotel", "children": [
            {"name": "Floor", "components": [{"type": "NavSurface", "size": [60, 40]}]},
            {"name": "BornPos", "position": [0, 0, -18]},
            {"name": "Area1", "position": [-10, 0, -6]},
            {"name": "Area2", "position": [12, 0, -6]},
            {"name": "Area3", "position": [0, 0, 16]},
            {"name": "GuestManager", "components": [
                {"type": "GuestManager", "bornPos": "../BornPos", "waitArea1": "../Area1", "waitArea2": "../Area2",
                 "waitArea3": "../Area3", "mSpawnIntervalTime": 1e9},
                {"type": "GuestPool", "allGuestPrefabs": ["Prefabs/Guest"]}]},
            {"name": "MoneyPool", "components": [{"type": "MoneyPool"}]},
            {"name": "FlyManager", "components": [{"type": "FlyManager"}]},
            {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
            {"name": "FacilityManager", "components": [{"type": "FacilityManager", "allCheckFacility": [)" +
              desks + "]}]}" + rStations + "]}");
        nav->Rescan();
        Frame(0.001f);  // starts everything (the level restores the purchases), no fixed step yet
    }

    GuestManager* Manager() { return GuestManager::Instance(); }
    const GuestManager::GuestQueue& Queue(EGuestQueue rQueue) { return Manager()->Queue(rQueue); }
    /// A guest from the pool standing at rAt (not listed with the manager: nothing steps it).
    Guest* NewGuest(engine::Vec3 rAt) {
        Guest* guest = Manager()->Pool()->GetInstance();
        guest->PlaceAt(rAt);
        return guest;
    }

    /// A timer counted up by the step length after rSteps fixed steps.
    static float TimerAfter(int rSteps) {
        float t = 0;
        for (int i = 0; i < rSteps; ++i) t += engine::Time::kFixedDeltaTime;
        return t;
    }

    /// A placed template: rPrefab at rAt, with more JSON members in rMore (each preceded by a comma).
    static std::string Place(const char* rPrefab, const char* rName, engine::Vec3 rAt,
                             const std::string& rMore = "") {
        return std::string(R"(, {"prefab": ")") + rPrefab + R"(", "name": ")" + rName + R"(", "position": )" +
               At(rAt) + rMore + "}";
    }

    /// A worker standing in for the avatar: a character with its animator.
    engine::Node* BuildWorker(const char* rName = "Worker") {
        return Build(std::string(R"({"name": ")") + rName + R"(", "position": [9, 0, -9], "components": [
            {"type": "Animator"}, {"type": "Character"}]})");
    }

    /// rCount guests from the pool at the crowd point, each joined by rJoin.
    std::vector<Guest*> Guests(int rCount, void (GuestManager::*rJoin)(Guest*)) {
        std::vector<Guest*> out;
        for (int i = 0; i < rCount; ++i) {
            Guest* g = NewGuest(kCrowd + engine::Vec3(1.2f * static_cast<float>(i), 0, 0));
            (Manager()->*rJoin)(g);
            out.push_back(g);
        }
        return out;
    }

    /// A guest seated (claimed and on its way) on a new sofa seat and joined by rJoin.
    Guest* SeatedGuest(void (GuestManager::*rJoin)(Guest*), SofaSeat** rSeat = nullptr) {
        SofaSeat* seat = Build(R"({"name": "Seat", "position": [-6, 0, -8], "components": [
            {"type": "SofaSeat", "SitTrans": "."}]})")
                             ->GetComponent<SofaSeat>();
        Guest* g = NewGuest(kCrowd + engine::Vec3(-3, 0, 0));
        g->FindSofaSeat(seat);
        (Manager()->*rJoin)(g);
        if (rSeat) *rSeat = seat;
        return g;
    }

    static bool Contains(const GuestLine& rLine, const Guest* rGuest) {
        for (auto& g : rLine)
            if (g == rGuest) return true;
        return false;
    }
    MoneyLocker* Pile(const char* rPath) { return World().FindPath(rPath)->GetComponent<MoneyLocker>(); }

    engine::NavMeshService* nav = nullptr;
};
