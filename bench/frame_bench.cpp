// One fixed step plus one frame of a scene holding 1,000 nodes whose components do nothing:
// the cost of the loop itself (goal: at most 50 µs).
#include <benchmark/benchmark.h>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/store/store.h"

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
