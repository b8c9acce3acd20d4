// CPU time to build and submit one frame of the hotel, offscreen (goal: at most 2 ms and at
// most 50 draw calls), and the same with a lobby full of walking guests. The GPU's own work
// (Mesa's software rasteriser here) is finished outside the timed part.
#include <benchmark/benchmark.h>

#if defined(INNKEEP_HAS_PLATFORM)

#include <cstdlib>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/fx/renderers.h"
#include "engine/store/store.h"
#include "platform/platform.h"

namespace {

struct Offscreen {
    engine::MemoryStore store;
    engine::Runtime rt{INNKEEP_ASSETS_DIR};
    engine::Loop loop{rt};
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    glm::ivec2 size{540, 960};

    explicit Offscreen(benchmark::State& rState) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rt.SetStore(&store);
        try {
            platform::WindowOptions o;
            o.hidden = true;
            o.width = size.x;
            o.height = size.y;
            window = std::make_unique<platform::Window>(o);
            renderer = std::make_unique<platform::Renderer>(window->Flavour());
        } catch (const platform::PlatformError& e) {
            rState.SkipWithError(e.what());
            return;
        }
        rt.GetInput().SetScreenSize({float(size.x), float(size.y)});
        loop.AddAfterFixedStep([this] { renderer->RecordFixedStep(rt.GetWorld()); });
        rt.Scenes().LoadNow(rt.GetWorld(), 1);
        loop.RunFor(1.0);
    }
    bool Ok() const { return renderer != nullptr; }

    /// Only the CPU half: the scene walk and the instances and quads, no GL.
    void MeasurePrepare(benchmark::State& rState) {
        for (auto _ : rState) renderer->Prepare(rt.GetWorld(), rt.GetTime(), size);
        rState.counters["mesh_instances"] = static_cast<double>(renderer->Stats().meshInstances);
    }

    void Measure(benchmark::State& rState) {
        renderer->Render(rt.GetWorld(), rt.GetTime(), size);  // the glyphs go into the atlas once
        glFinish();
        for (auto _ : rState) {
            renderer->Render(rt.GetWorld(), rt.GetTime(), size);
            rState.PauseTiming();
            glFinish();
            loop.Frame(1.0f / 120.0f);
            rState.ResumeTiming();
        }
        const platform::RenderStats& s = renderer->Stats();
        rState.counters["draw_calls"] = s.drawCalls;
        rState.counters["mesh_instances"] = static_cast<double>(s.meshInstances);
        rState.counters["quads"] = static_cast<double>(s.quads);
        rState.counters["nodes"] = static_cast<double>(s.nodes);
    }
};

/// A walking guest of seven primitives with a shadow, like the hotel's.
void AddGuest(engine::World& rWorld, engine::Vec3 rAt) {
    engine::Node* g = rWorld.CreateNode("Guest");
    g->SetPosition(rAt);
    g->AddComponent<engine::Animator>()->SetFloat("AniIndex", 1);
    g->AddComponent<engine::BlobShadow>();
    auto part = [&](const char* rName, engine::Primitive rMesh, engine::Vec3 rPos, engine::Vec3 rSize) {
        engine::Node* n = rWorld.CreateNode(rName, g);
        n->SetLocalPosition(rPos);
        auto* m = n->AddComponent<engine::MeshRenderer>();
        m->mesh = rMesh;
        m->size = rSize;
        m->offset = {0, rMesh == engine::Primitive::Capsule && rPos.y < 1.2f ? -0.2f : 0.0f, 0};
    };
    part("Body", engine::Primitive::Capsule, {0, 0.8f, 0}, {0.6f, 0.8f, 0.5f});
    part("Head", engine::Primitive::Sphere, {0, 1.42f, 0}, {0.56f, 0.54f, 0.54f});
    part("ArmL", engine::Primitive::Capsule, {0.36f, 1.05f, 0}, {0.16f, 0.46f, 0.16f});
    part("ArmR", engine::Primitive::Capsule, {-0.36f, 1.05f, 0}, {0.16f, 0.46f, 0.16f});
    part("LegL", engine::Primitive::Capsule, {0.14f, 0.46f, 0}, {0.2f, 0.42f, 0.2f});
    part("LegR", engine::Primitive::Capsule, {-0.14f, 0.46f, 0}, {0.2f, 0.42f, 0.2f});
    part("Hat", engine::Primitive::Cone, {0, 1.8f, 0}, {0.3f, 0.3f, 0.3f});
}

void BM_RenderHotelFrame(benchmark::State& state) {
    Offscreen o(state);
    if (o.Ok()) o.Measure(state);
}
BENCHMARK(BM_RenderHotelFrame)->Unit(benchmark::kMicrosecond);

void BM_PrepareHotelFrame(benchmark::State& state) {
    Offscreen o(state);
    if (o.Ok()) o.MeasurePrepare(state);
}
BENCHMARK(BM_PrepareHotelFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderHotelWith60WalkingGuests(benchmark::State& state) {
    Offscreen o(state);
    if (!o.Ok()) return;
    for (int i = 0; i < 60; ++i)
        AddGuest(o.rt.GetWorld(), {float(i % 10) * 1.2f - 6.0f, 0.0f, float(i / 10) * 1.5f - 8.0f});
    o.loop.Frame(1.0f / 120.0f);
    o.Measure(state);
}
BENCHMARK(BM_RenderHotelWith60WalkingGuests)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif  // INNKEEP_HAS_PLATFORM
