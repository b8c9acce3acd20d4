// A full rescan of the shipped hotel's walkable floor with every purchase shown (goal: 5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/app/loop.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/path_agent.h"
#include "engine/scene/layers.h"
#include "engine/store/store.h"

namespace {

void BM_RescanHotel(benchmark::State& state) {
    engine::MemoryStore store;
    for (const char* key : {"IsFinishFistStep", "CheckArea_0_0", "SofaArea_0_0", "ToiletArea_0_0"}) store.SetInt(key, 1);
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    engine::NavBuildSettings settings;
    settings.ignoredLayers = engine::layers::Mask({"Player", "Guest", "Clerk"});
    auto nav = std::make_unique<engine::NavMeshService>(rt.GetWorld(), settings);
    engine::NavMeshService* service = nav.get();
    rt.SetNavigation(std::move(nav));
    rt.Scenes().LoadNow(rt.GetWorld(), 1);
    engine::Loop loop(rt);
    loop.RunFor(1.0);  // purchases grown in
    for (auto _ : state) service->Rescan();
    state.counters["polygons"] = service->PolygonCount();
}
BENCHMARK(BM_RescanHotel)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

/// One fixed step of the crowd on the shipped hotel's mesh (every purchase shown) with N
/// walkers going from one random point of the floor to the next: the cost per walker should
/// stay flat from 60 to 500 (goal: at 500 within 1.3 × of that at 60).
void BM_CrowdStepOnTheHotel(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    engine::MemoryStore store;
    for (const char* key : {"IsFinishFistStep", "CheckArea_0_0", "SofaArea_0_0", "ToiletArea_0_0"}) store.SetInt(key, 1);
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    rt.GetRandom().Seed(3);
    engine::NavBuildSettings settings;
    settings.ignoredLayers = engine::layers::Mask({"Player", "Guest", "Clerk"});
    auto nav = std::make_unique<engine::NavMeshService>(rt.GetWorld(), settings);
    engine::NavMeshService* service = nav.get();
    rt.SetNavigation(std::move(nav));
    rt.Scenes().LoadNow(rt.GetWorld(), 1);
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
    auto somewhere = [&] {
        return service->NearestPoint({random.Range(lo.x, hi.x), 0, random.Range(lo.y, hi.y)});
    };
    std::vector<engine::PathAgent*> agents;
    for (int i = 0; i < walkers; ++i) {
        engine::Node* n = rt.GetWorld().CreateNode("Walker");
        n->SetPosition(somewhere());
        auto* a = n->AddComponent<engine::PathAgent>();
        a->SetDestination(somewhere());
        agents.push_back(a);
    }
    auto keepWalking = [&] {
        for (auto* a : agents)
            if (!a->HasDestination()) a->SetDestination(somewhere());
    };
    for (int i = 0; i < 100; ++i) {  // spread out
        service->Step(engine::Time::kFixedDeltaTime);
        keepWalking();
    }
    for (auto _ : state) {
        service->Step(engine::Time::kFixedDeltaTime);
        keepWalking();
    }
    int walking = 0;
    for (auto* a : agents) walking += a->HasDestination();
    state.counters["walking"] = walking;
    state.counters["per_guest"] = benchmark::Counter(
        walkers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdStepOnTheHotel)->Arg(60)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
