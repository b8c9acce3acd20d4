// Fuzzes the content loader: the input is a scene file's text, parsed and built into a fresh
// world with the game's components registered and the shipped templates at hand. A bad file
// must end in a ContentError; anything else that escapes, or a crash, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "engine/store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* rData, size_t rSize) {
    static const bool quiet = [] {
        engine::log::Logger().set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(rData), rSize);
    engine::MemoryStore store;
    engine::Runtime rt(INNKEEP_ASSETS_DIR);
    rt.SetStore(&store);
    rt.GetRandom().Seed(1);
    try {
        const nlohmann::json scene = engine::ParseJsonText(text, "fuzz.json");
        engine::LoadSceneJson(rt.GetWorld(), rt.GetResources(), scene, "fuzz.json");
        // A scene that loads also plays a few steps: Start and the first updates read the
        // configuration the loader let through.
        engine::Loop loop(rt);
        for (int i = 0; i < 3; ++i) loop.Frame(1.0f / 50.0f);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
