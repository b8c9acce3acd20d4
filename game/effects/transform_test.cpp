/*
 * Logs a fixed forward vector beside the node's rotated one on a key press, for comparison.
 */
#include "game/effects/transform_test.h"

#include <cmath>

#include "engine/app/runtime.h"
#include "engine/core/log.h"

#include <fmt/format.h>

namespace {
/// One decimal a component; a component that rounds to zero reads "0.0", never "-0.0".
std::string Text(engine::Vec3 v) {
    // At one decimal, -0.04 would print as "-0.0", so it becomes 0 first; -0.06 passes through and
    // prints "-0.1".
    auto c = [](float f) { return std::abs(f) < 0.05f ? 0.0f : f; };
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", c(v.x), c(v.y), c(v.z));
}
}  // namespace

void TransformTest::Update() {
    if (!engine::GetInput().KeyPressed(kKey)) return;
    engine::log::InfoText(Text(engine::Vec3(0, 0, 1)));
    const engine::Vec3 forward = GetNode()->Rotation() * engine::Vec3(0, 0, 1);
    engine::log::InfoText(Text(forward));
}

ENGINE_COMPONENT(TransformTest);
