// One physics step of a busy hotel floor: 100 money pieces (static triggers), 60 guests walking
// (dynamic capsules with a trigger around each), the player (dynamic, with its pickup trigger)
// and the walls of a room (goal: well under a millisecond per step).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"

namespace {

using engine::Vec3;

// The trigger hangs on a child node, so the body keeps only its capsule and the returned node is
// the one whose Rigidbody the caller fetches.
engine::Node* Body(engine::World& rWorld, const std::string& rName, Vec3 rAt, float rRadius, float rTrigger) {
    engine::Node* n = rWorld.CreateNode(rName);
    n->SetPosition(rAt);
    n->AddComponent<engine::Rigidbody>();
    n->AddComponent<engine::CapsuleCollider>()->radius = rRadius;
    engine::Node* reach = rWorld.CreateNode("Reach", n);
    auto* t = reach->AddComponent<engine::SphereCollider>();
    t->isTrigger = true;
    t->radius = rTrigger;
    return n;
}

void BM_PhysicsStepBusyFloor(benchmark::State& state) {
    engine::MemoryStore store;
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    engine::World& w = rt.GetWorld();
    for (int i = 0; i < 4; ++i) {  // a 30 × 30 room
        engine::Node* wall = w.CreateNode("Wall");
        // Walls 0 and 1 run along x at z = -15 and 15; walls 2 and 3 run along z at x = -15 and
        // 15.
        const bool alongX = i < 2;
        wall->SetPosition(alongX ? Vec3(0, 0, i == 0 ? -15 : 15) : Vec3(i == 2 ? -15 : 15, 0, 0));
        wall->AddComponent<engine::BoxCollider>()->size = alongX ? Vec3(30, 2, 0.5f) : Vec3(0.5f, 2, 30);
    }
    for (int i = 0; i < 100; ++i) {
        engine::Node* money = w.CreateNode("Money");
        // A 10 × 10 grid from -5 to -1.4 on both axes: at 0.4 spacing, boxes 0.3 wide leave 0.1
        // gaps and never overlap each other.
        money->SetPosition(Vec3(-5 + (i % 10) * 0.4f, 0, -5 + (i / 10) * 0.4f));
        auto* c = money->AddComponent<engine::BoxCollider>();
        c->isTrigger = true;
        c->size = Vec3(0.3f, 0.1f, 0.3f);
    }
    std::vector<engine::Rigidbody*> walkers;
    for (int i = 0; i < 60; ++i) {
        // 60 × 0.1047 is about one full turn, so the guests start evenly on a circle of radius 10,
        // about 1.05 apart. Their capsules (0.6 across) start clear of each other, while each
        // trigger of radius 0.8 already reaches into the neighbours' capsules.
        const float a = i * 0.1047f;
        walkers.push_back(Body(w, "Guest", Vec3(10 * std::cos(a), 0, 10 * std::sin(a)), 0.3f, 0.8f)
                              ->GetComponent<engine::Rigidbody>());
    }
    walkers.push_back(Body(w, "Player", Vec3(0, 0, 0), 0.4f, 1.5f)->GetComponent<engine::Rigidbody>());
    engine::PhysicsWorld& physics = rt.GetPhysics();
    long step = 0;
    for (auto _ : state) {
        // Velocities are set again before every step, replacing whatever the last step left in
        // them. Each walker keeps speed 3 and turns 0.01 rad a step, a full circle in about 628
        // steps, with headings one radian apart from walker to walker.
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float a = 0.01f * step + i;
            walkers[i]->SetVelocity(Vec3(3 * std::cos(a), 0, 3 * std::sin(a)));
        }
        physics.Step(engine::Time::kFixedDeltaTime);
        ++step;
    }
}
BENCHMARK(BM_PhysicsStepBusyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
