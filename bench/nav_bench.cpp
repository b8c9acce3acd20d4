// A full rescan of the shipped hotel's walkable floor with every purchase shown (goal: 5 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/app/loop.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "bench/finished_hotel_bench.h"
#include "game/core/hotel_navigation.h"

namespace {

/// Rescans rService for the benchmark's state, taking a piece of furniture away or putting it
/// back before each (as a purchase changes what stands on the floor): a rebuild never finds
/// the obstacles of the last one.
void RescanWithOnePieceMoved(benchmark::State& state, engine::World& rWorld, engine::NavMeshService& rService) {
    engine::BoxCollider* piece = nullptr;
    for (engine::BoxCollider* c : rWorld.FindAll<engine::BoxCollider>())
        if (c->Enabled() && !c->isTrigger && !(rService.Settings().ignoredLayers & (1u << c->GetNode()->Layer()))) {
            piece = c;
            break;
        }
    if (!piece) {
        state.SkipWithError("no furniture to move");
        return;
    }
    for (auto _ : state) {
        piece->SetEnabled(!piece->Enabled());
        rService.Rescan();
    }
    state.counters["polygons"] = rService.PolygonCount();
    state.counters["tiles"] = rService.TileCount();
    state.counters["rebuilt"] = rService.TilesRebuilt();
}

void BM_RescanHotel(benchmark::State& state) {
    engine::MemoryStore store;
    for (const char* key : {"IsFinishFistStep", "CheckArea_0_0", "SofaArea_0_0", "ToiletArea_0_0"}) store.SetInt(key, 1);
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    engine::NavMeshService* service = &InstallHotelNavigation(rt);
    rt.Scenes().LoadNow(rt.GetWorld(), 1);
    engine::Loop loop(rt);
    loop.RunFor(1.0);  // purchases grown in
    RescanWithOnePieceMoved(state, rt.GetWorld(), *service);
}
BENCHMARK(BM_RescanHotel)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

/// One fixed step of the crowd on the finished hotel's mesh with N walkers, each walking a
/// round of 16 places it can reach, every one within 15 m of the one before (as guests go from
/// a waiting area to a desk or a room): the walkers stay spread over the whole hotel at every
/// count, so 60, 200 and 500 compare the same floor at growing density. The rounds are chosen
/// before the timed part. The cost per walker should stay flat from 60 to 500 (goal: at 500
/// within 1.3 x of that at 60).
void BM_CrowdStepOnTheHotel(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    engine::MemoryStore store;
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    rt.GetRandom().Seed(3);
    engine::NavMeshService* service = &InstallHotelNavigation(rt);
    BuyTheWholeHotel(rt, store);
    engine::Loop loop(rt);
    loop.RunFor(1.0);
    service->Rescan();
    // The floor's extent, from its surfaces.
    engine::Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (auto* s : rt.GetWorld().FindAll<engine::NavSurface>()) {
        const engine::Vec3 c = s->GetNode()->Position();
        lo = glm::min(lo, engine::Vec2(c.x, c.z) - s->size * 0.5f);
        hi = glm::max(hi, engine::Vec2(c.x, c.z) + s->size * 0.5f);
    }
    engine::Random& random = rt.GetRandom();
    auto reaches = [&](engine::Vec3 rFrom, engine::Vec3 rTo) {
        const std::vector<engine::Vec3> walk = service->FindPath(rFrom, rTo);
        return !walk.empty() && std::hypot(walk.back().x - rTo.x, walk.back().z - rTo.z) < 0.05f;
    };
    // Every round starts somewhere the middle of the hotel reaches (not inside a closed-off
    // nook of furniture).
    const engine::Vec3 hub = service->NearestPoint({(lo.x + hi.x) / 2, 0, (lo.y + hi.y) / 2});
    constexpr int kRound = 16;
    constexpr float kLegReach = 15.0f;
    std::vector<std::vector<engine::Vec3>> rounds(walkers);
    for (auto& round : rounds) {
        while (round.empty()) {
            const engine::Vec3 p = service->NearestPoint({random.Range(lo.x, hi.x), 0, random.Range(lo.y, hi.y)});
            if (reaches(hub, p)) round.push_back(p);
        }
        while (round.size() < kRound) {
            const engine::Vec3 from = round.back();
            const float angle = random.Range(0.0f, 6.2831853f);
            const float reach = std::sqrt(random.Range(0.0f, 1.0f)) * kLegReach;
            const engine::Vec3 to =
                service->NearestPoint({from.x + std::cos(angle) * reach, 0, from.z + std::sin(angle) * reach});
            if (reaches(from, to)) round.push_back(to);
        }
    }
    std::vector<engine::PathAgent*> agents;
    std::vector<int> leg(walkers, 1);
    for (int i = 0; i < walkers; ++i) {
        engine::Node* n = rt.GetWorld().CreateNode("Walker");
        n->SetPosition(rounds[i][0]);
        auto* a = n->AddComponent<engine::PathAgent>();
        a->SetDestination(rounds[i][1]);
        agents.push_back(a);
    }
    auto keepWalking = [&] {
        for (int i = 0; i < walkers; ++i) {
            if (agents[i]->HasDestination()) continue;
            leg[i] = (leg[i] + 1) % kRound;
            agents[i]->SetDestination(rounds[i][leg[i]]);
        }
    };
    for (int i = 0; i < 100; ++i) {  // under way
        service->Step(engine::Time::kFixedDeltaTime);
        keepWalking();
    }
    for (auto _ : state) {
        service->Step(engine::Time::kFixedDeltaTime);
        keepWalking();
    }
    state.counters["walking"] = service->WalkerCount();
    state.counters["per_guest"] = benchmark::Counter(
        walkers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Real time: the crowd steps on a thread of its own, so the main thread's time says little.
BENCHMARK(BM_CrowdStepOnTheHotel)->Arg(60)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// The finished hotel, every purchase bought and grown in, every zone and room open.
struct FinishedHotel {
    engine::MemoryStore store;
    engine::Runtime rt{INNKEEP_ASSETS_DIR};
    engine::NavMeshService* service = nullptr;
    FinishedHotel() {
        rt.SetStore(&store);
        service = &InstallHotelNavigation(rt);
        BuyTheWholeHotel(rt, store);
        engine::Loop(rt).RunFor(1.0);
    }
};

/// A full rescan of the finished hotel.
void BM_RescanFinishedHotel(benchmark::State& state) {
    FinishedHotel hotel;
    RescanWithOnePieceMoved(state, hotel.rt.GetWorld(), *hotel.service);
}
BENCHMARK(BM_RescanFinishedHotel)->Unit(benchmark::kMillisecond);

/// A rescan of the finished hotel that builds everything afresh, as the first one after a load
/// does: the walker's radius goes a hair either way before each (a voxel radius the same), so
/// the floors' voxels kept are never those asked for.
void BM_RescanFinishedHotelAfresh(benchmark::State& state) {
    FinishedHotel hotel;
    engine::NavMeshService* service = hotel.service;
    const float radius = service->Settings().agentRadius;
    bool wider = false;
    for (auto _ : state) {
        wider = !wider;
        service->Settings().agentRadius = wider ? radius + 0.001f : radius;
        service->Rescan();
    }
    state.counters["polygons"] = service->PolygonCount();
    state.counters["tiles"] = service->TileCount();
}
BENCHMARK(BM_RescanFinishedHotelAfresh)->Unit(benchmark::kMillisecond);

}  // namespace
