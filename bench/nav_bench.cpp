// A full rescan of the shipped hotel's walkable floor with every purchase shown (goal: 5 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/app/loop.h"
#include "engine/nav/nav_mesh.h"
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
