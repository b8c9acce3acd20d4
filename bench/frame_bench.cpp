// One fixed step plus one frame of a scene holding 1,000 nodes whose components do nothing:
// the cost of the loop itself (goal: at most 50 µs); one hit test of the hotel's UI; and the
// finished hotel loaded again over itself.
#include <benchmark/benchmark.h>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/store/store.h"
#include "engine/ui/ui_draw_list.h"
#include "bench/finished_hotel_bench.h"

namespace {

class Idle : public engine::Component {};

void BM_FixedStepAndFrame1000IdleNodes(benchmark::State& state) {
    engine::MemoryStore store;
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    engine::Loop loop(rt);
    engine::Node* root = rt.GetWorld().CreateNode("Root");
    for (int i = 0; i < 1000; ++i) {
        engine::Node* n = rt.GetWorld().CreateNode("Idle" + std::to_string(i), root);
        n->AddComponent<Idle>();
    }
    loop.Frame(0.02f);  // starts everything
    for (auto _ : state) loop.Frame(0.02f);  // exactly one fixed step per frame
}
BENCHMARK(BM_FixedStepAndFrame1000IdleNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

/// One hit test of the hotel's UI (the begin panel over the hotel, its joystick, its buttons)
/// under a moving pointer, as the event pass does while the player drags: the layout groups
/// that did not change and the list of raycast targets are not made again.
void BM_UiHitTestOnTheHotel(benchmark::State& state) {
    engine::MemoryStore store;
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    engine::Loop loop(rt);
    rt.Scenes().LoadNow(rt.GetWorld(), 1);
    loop.RunFor(1.0);
    int i = 0;
    for (auto _ : state) {
        const engine::Vec2 at{100.0f + static_cast<float>(i++ % 9) * 100.0f, 300.0f + static_cast<float>(i % 7) * 200.0f};
        benchmark::DoNotOptimize(engine::RaycastTop(rt.GetWorld(), at));
    }
}
BENCHMARK(BM_UiHitTestOnTheHotel)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

/// The finished hotel's scene loaded again over itself, as the next level does: the old
/// scene torn down and the new one built, awoken and started (its first frame). The
/// walkable mesh is left out (it has benchmarks of its own).
void BM_LoadTheFinishedHotelAgain(benchmark::State& state) {
    engine::MemoryStore store;
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    BuyTheWholeHotel(rt, store);
    engine::Loop loop(rt);
    loop.Frame(engine::Time::kFixedDeltaTime);
    for (auto _ : state) {
        rt.Scenes().LoadNow(rt.GetWorld(), 1);
        loop.Frame(engine::Time::kFixedDeltaTime);
    }
    state.counters["components"] = static_cast<double>(rt.GetWorld().ComponentCount());
}
BENCHMARK(BM_LoadTheFinishedHotelAgain)->Unit(benchmark::kMillisecond);

}  // namespace
