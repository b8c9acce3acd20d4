#include "game/effects/transform_test.h"

#include "engine/app/runtime.h"
#include "engine/core/log.h"

#include <fmt/format.h>

namespace {
std::string Text(engine::Vec3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}
}  // namespace

void TransformTest::Update() {
    if (!engine::GetInput().KeyPressed(kKey)) return;
    engine::log::InfoText(Text(engine::Vec3(0, 0, 1)));
    const engine::Vec3 forward = GetNode()->Rotation() * engine::Vec3(0, 0, 1);
    engine::log::InfoText(Text(forward));
}

ENGINE_COMPONENT(TransformTest);
