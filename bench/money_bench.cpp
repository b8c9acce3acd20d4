// One fixed step of the money: 100 pieces in Bezier flight (each relaunched as it lands, so
// the sweep also removes and adds flights) while the avatar walks with a full carried stack
// of 20 shown pieces swaying behind it (goal: at most 100 µs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/store/store.h"
#include "game/player/backpack.h"
#include "game/player/fly_manager.h"
#include "game/player/money.h"
#include "game/player/player_controller.h"

namespace {

constexpr int kFlights = 100;

struct MoneyScene {
    engine::MemoryStore store;
    engine::Runtime rt{INNKEEP_ASSETS_DIR};
    engine::Loop loop{rt};

    MoneyScene() {
        rt.SetStore(&store);
        engine::BuildNodeJson(rt.GetWorld(), rt.GetResources(),
                              nlohmann::json::parse(R"({"name": "Hotel", "children": [
            {"name": "Pool", "components": [{"type": "MoneyPool"}]},
            {"name": "Flights", "components": [{"type": "FlyManager"}]},
            {"name": "Stack", "components": [{"type": "DynamicManager"}]},
            {"name": "Player", "components": [{"type": "PlayerController"}], "children": [
                {"name": "Back", "position": [0, 1, -0.4], "components": [{"type": "Backpack", "mMaxAmount": 20}]}]}]})"),
                              "<bench>");
        loop.Frame(0.001f);  // starts everything
        for (int i = 0; i < 25; ++i)
            PlayerController::Instance()->AddMoneyToBack(MoneyPool::Instance()->GetInstance());
        for (int i = 0; i < kFlights; ++i) {
            Money* money = MoneyPool::Instance()->GetInstance();
            money->GetNode()->SetLocalScale({1, 1, 1});
            Launch(money->GetNode(), i);
            // Staggered: the flights land on different steps.
            for (int k = 0; k < i % 16; ++k) FlyManager::Instance()->FixedUpdate();
        }
    }
    /// A 0.3 s flight from a guest to a pile that starts over when it lands.
    void Launch(engine::Node* rPiece, int rIndex) {
        const float x = static_cast<float>(rIndex % 10);
        const float z = static_cast<float>(rIndex / 10);
        FlyManager::Instance()->AddFlyObj(rPiece, {x, 1, z}, {x - 0.7f, 2.5f, z}, {x + 3, 0, z + 1}, 0.3f,
                                          [this, rPiece, rIndex] { Launch(rPiece, rIndex); });
    }
    /// The avatar zig-zags so that the stack never settles.
    void Walk(int rStep) {
        PlayerController::Instance()->GetNode()->SetPosition(
            {std::sin(0.2f * static_cast<float>(rStep)), 0, 0});
    }
};

void BM_FixedStep100FlightsAndSwayingStack(benchmark::State& state) {
    MoneyScene scene;
    int step = 0;
    for (auto _ : state) {
        scene.Walk(++step);
        scene.rt.GetWorld().RunFixedUpdate();
    }
    state.counters["flights"] = static_cast<double>(FlyManager::Instance()->FlightCount());
    state.counters["shown"] =
        static_cast<double>(PlayerController::Instance()->GetBackpack()->AllMoney().size());
}
BENCHMARK(BM_FixedStep100FlightsAndSwayingStack)->Unit(benchmark::kMicrosecond);

void BM_FrameWithOneFixedStep100FlightsAndSwayingStack(benchmark::State& state) {
    MoneyScene scene;
    int step = 0;
    for (auto _ : state) {
        scene.Walk(++step);
        scene.loop.Frame(engine::Time::kFixedDeltaTime);
    }
}
BENCHMARK(BM_FrameWithOneFixedStep100FlightsAndSwayingStack)->Unit(benchmark::kMicrosecond);

}  // namespace
