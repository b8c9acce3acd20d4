// Fuzzes the input-script parser: any text either parses or raises InputScriptError, and a
// parsed script fed to the input leaves the pointer finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* rData, size_t rSize) {
    const std::string text(reinterpret_cast<const char*>(rData), rSize);
    try {
        engine::InputScript script = engine::InputScript::Parse(text, "fuzz.script");
        engine::Input input;
        for (double t = 0; !script.Finished() && t < 1e6; t = t * 2 + 1) {
            input.BeginFrame();
            script.Feed(t, input);
            if (!std::isfinite(input.PointerPosition().x) || !std::isfinite(input.PointerPosition().y)) std::abort();
        }
    } catch (const engine::InputScriptError&) {
    }
    return 0;
}
