// CPU time to build and submit one frame of the hotel, offscreen (goal: at most 2 ms and at
// most 50 draw calls): at the start, after two minutes of play with its 60 guests, and with
// 60 walking guests all in view at once. The GPU's own work (Mesa's software rasteriser
// here) is finished outside the timed part. While measuring, the scene stands still and only
// the clock moves (the poses animate), so every run draws the same frames.
#include <benchmark/benchmark.h>

#if defined(INNKEEP_HAS_PLATFORM)

#include <cstdlib>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/fx/renderers.h"
#include "engine/nav/nav_mesh.h"
#include "engine/store/store.h"
#include "game/core/hotel_navigation.h"
#include "game/guests/guest.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_panel.h"
#include "platform/platform.h"

namespace {

struct Offscreen {
    engine::MemoryStore store;
    engine::Runtime rt{INNKEEP_ASSETS_DIR};
    engine::Loop loop{rt};
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    glm::ivec2 size{540, 960};

    explicit Offscreen(benchmark::State& rState, double rPlaySeconds = 1.0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rt.SetStore(&store);
        // The reception desk, the sofa and the toilet are bought; guests walk on the hotel's
        // mesh as in the game.
        for (const char* key : {"CheckArea_0_0_Money", "SofaArea_0_0_Money", "ToiletArea_0_0_Money"})
            store.SetInt(key, 0);
        InstallHotelNavigation(rt);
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
        loop.RunFor(rPlaySeconds);
    }
    bool Ok() const { return renderer != nullptr; }

    /// Only the CPU half: the scene walk and the instances and quads, no GL.
    void MeasurePrepare(benchmark::State& rState) {
        for (auto _ : rState) renderer->Prepare(rt.GetWorld(), rt.GetTime(), size);
        rState.counters["mesh_instances"] = static_cast<double>(renderer->Stats().meshInstances);
    }

    /// rToTheLastPixel: the timed part waits for the rasteriser to finish the frame.
    void Measure(benchmark::State& rState, bool rToTheLastPixel = false) {
        engine::Time time = rt.GetTime();
        renderer->Render(rt.GetWorld(), time, size);  // the glyphs go into the atlas once
        glFinish();
        for (auto _ : rState) {
            time.time += 1.0 / 120.0;
            renderer->Render(rt.GetWorld(), time, size);
            if (rToTheLastPixel) {
                glFinish();
                continue;
            }
            rState.PauseTiming();
            glFinish();
            rState.ResumeTiming();
        }
        const platform::RenderStats& s = renderer->Stats();
        rState.counters["draw_calls"] = s.drawCalls;
        rState.counters["mesh_instances"] = static_cast<double>(s.meshInstances);
        rState.counters["triangles"] = static_cast<double>(s.meshTriangles);
        rState.counters["quads"] = static_cast<double>(s.quads);
        rState.counters["nodes"] = static_cast<double>(s.nodes);
        rState.counters["guests"] = static_cast<double>(rt.GetWorld().FindAll<Guest>().size());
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

void BM_RenderHotelAfterTwoMinutes(benchmark::State& state) {
    Offscreen o(state, 125.0);  // a guest every two seconds: all 60 are in
    if (o.Ok()) o.Measure(state);
}
BENCHMARK(BM_RenderHotelAfterTwoMinutes)->Unit(benchmark::kMicrosecond);

void BM_PrepareHotelAfterTwoMinutes(benchmark::State& state) {
    Offscreen o(state, 125.0);
    if (o.Ok()) o.MeasurePrepare(state);
}
BENCHMARK(BM_PrepareHotelAfterTwoMinutes)->Unit(benchmark::kMicrosecond);

/// The whole frame's CPU, the software rasteriser's threads included: what a frame costs a
/// machine without a GPU.
void BM_DrawHotelAfterTwoMinutesToTheLastPixel(benchmark::State& state) {
    Offscreen o(state, 125.0);
    if (o.Ok()) o.Measure(state, true);
}
BENCHMARK(BM_DrawHotelAfterTwoMinutesToTheLastPixel)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RenderHotelWith60WalkingGuests(benchmark::State& state) {
    Offscreen o(state);
    if (!o.Ok()) return;
    for (int i = 0; i < 60; ++i)
        AddGuest(o.rt.GetWorld(), {float(i % 10) * 1.2f - 6.0f, 0.0f, float(i / 10) * 1.5f - 8.0f});
    o.loop.Frame(1.0f / 120.0f);  // starts them
    o.Measure(state);
}
BENCHMARK(BM_RenderHotelWith60WalkingGuests)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif  // INNKEEP_HAS_PLATFORM

/// The whole frame with the begin panel up, and with the skin store up instead: its six skin
/// tiles are the innkeeper drawn six more times, each in its own view over the UI.
void BM_DrawBeginPanelToTheLastPixel(benchmark::State& state) {
    Offscreen o(state);
    if (o.Ok()) o.Measure(state, true);
}
BENCHMARK(BM_DrawBeginPanelToTheLastPixel)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_DrawSkinStoreToTheLastPixel(benchmark::State& state) {
    Offscreen o(state);
    if (!o.Ok()) return;
    UIManager::Instance()->OpenViewAndCloseOther(UIPanel::StorePanel, true);
    o.loop.RunFor(1.0);  // slid in
    o.Measure(state, true);
}
BENCHMARK(BM_DrawSkinStoreToTheLastPixel)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
