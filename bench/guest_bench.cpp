// One fixed step of the guests: the guest manager's step (a spawn attempt and every guest's
// update: half of them look for an activity, with bubble and anger) and the crowd moving 100
// guests on a hotel-sized walkable mesh with walls and furniture. A guest that arrives is sent
// on to a new point at once, so all 100 keep walking (goal: at most 1 ms, per guest ≤ 10 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/nav/nav_mesh.h"
#include "engine/store/store.h"
#include "game/guests/guest.h"
#include "game/guests/guest_manager.h"

namespace {

constexpr int kGuests = 100;

struct GuestScene {
    engine::MemoryStore store;
    engine::Runtime rt{INNKEEP_ASSETS_DIR};
    engine::Loop loop{rt};
    engine::NavMeshService* nav = nullptr;

    GuestScene() {
        rt.SetStore(&store);
        rt.GetRandom().Seed(3);
        nav = &engine::NavMeshService::Install(rt);
        // The hotel's floor (30 × 40) with its walls, a counter, sofas and a few plants.
        std::string furniture;
        const float spots[][4] = {{0, -1.5f, 3.2f, 0.9f}, {-8, 6, 3.2f, 1}, {8, 6, 3.2f, 1},
                                  {-8, -8, 3.2f, 1},      {8, -8, 3.2f, 1}, {-12, 17, 0.8f, 0.8f},
                                  {12, 17, 0.8f, 0.8f},   {0, 12, 4, 1.5f}};
        for (auto& s : spots)
            furniture += R"(, {"name": "Block", "position": [)" + std::to_string(s[0]) + ", 0, " +
                         std::to_string(s[1]) + R"(], "components": [{"type": "BoxCollider", "size": [)" +
                         std::to_string(s[2]) + ", 1, " + std::to_string(s[3]) +
                         R"(], "center": [0, 0.5, 0]}]})";
        engine::BuildNodeJson(rt.GetWorld(), rt.GetResources(),
                              nlohmann::json::parse(R"({"name": "Hotel", "children": [
            {"name": "Floor", "components": [{"type": "NavSurface", "size": [30, 40]}]},
            {"name": "WallBack", "position": [0, 0, 20], "components": [{"type": "BoxCollider", "size": [30, 3, 0.5]}]},
            {"name": "WallLeft", "position": [-15, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 3, 40]}]},
            {"name": "WallRight", "position": [15, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 3, 40]}]},
            {"name": "WallFront", "position": [0, 0, -20], "components": [{"type": "BoxCollider", "size": [30, 1, 0.5]}]},
            {"name": "BornPos", "position": [0, 0, -18]},
            {"name": "Area1", "position": [0, 0, 2]}, {"name": "Area2", "position": [-6, 0, 12]},
            {"name": "Area3", "position": [6, 0, 10]},
            {"name": "GuestManager", "components": [
                {"type": "GuestManager", "bornPos": "../BornPos", "waitArea1": "../Area1", "waitArea2": "../Area2",
                 "waitArea3": "../Area3", "mSpawnIntervalTime": 0},
                {"type": "GuestPool", "allGuestPrefabs": ["Prefabs/Guest"]}]})" +
                                                    furniture + "]}"),
                              "<bench>");
        nav->Rescan();
        loop.Frame(0.001f);
        GuestManager* manager = GuestManager::Instance();
        // One guest per step; each is called out of the check-in queue at once (as desks do),
        // so the queue limit never stops the spawning.
        for (int i = 0; i < kGuests; ++i) {
            loop.Frame(engine::Time::kFixedDeltaTime);
            manager->GetAStandWaitForCheckGuestFromWaitArea1();
        }
        manager->mSpawnIntervalTime = 1e9f;
        for (int i = 0; i < kGuests; i += 2)
            manager->AllGuests()[static_cast<size_t>(i)]->TurnState(EGuestState::Finding);
        for (int i = 0; i < 100; ++i) loop.Frame(engine::Time::kFixedDeltaTime);  // spread out
    }

    /// Sends arrived guests on; keeps the lookers from growing angry and leaving.
    void KeepWalking() {
        engine::Random& random = rt.GetRandom();
        for (auto& g : GuestManager::Instance()->AllGuests()) {
            if (!g->mGuestAI->HasDestination())
                g->mGuestAI->SetDestination({random.Range(-13.0f, 13.0f), 0, random.Range(-17.0f, 17.0f)});
            if (g->AngryCountTime() > 100.0f) {
                g->TurnState(EGuestState::Moving);
                g->TurnState(EGuestState::Finding);
            }
        }
    }
};

void BM_GuestManagerStepAndCrowd100Walking(benchmark::State& state) {
    GuestScene scene;
    GuestManager* manager = GuestManager::Instance();
    for (auto _ : state) {
        manager->FixedUpdate();
        scene.nav->Step(engine::Time::kFixedDeltaTime);
        scene.KeepWalking();
    }
    int walking = 0;
    for (auto& g : manager->AllGuests())
        if (g->GetNode()->ActiveInHierarchy() && g->mGuestAI->Velocity() != engine::Vec3(0, 0, 0)) ++walking;
    state.counters["guests"] = static_cast<double>(manager->AllGuests().size());
    state.counters["walking"] = walking;
    // Time per guest per step.
    state.counters["per_guest"] = benchmark::Counter(
        kGuests, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GuestManagerStepAndCrowd100Walking)->Unit(benchmark::kMicrosecond);

}  // namespace
