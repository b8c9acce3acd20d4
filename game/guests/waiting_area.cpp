#include "game/guests/waiting_area.h"

#include <vector>

#include "engine/app/runtime.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

namespace {

/// How many draws a point gets before the last one stands (a crowded floor still sends the
/// guest somewhere).
constexpr int kDraws = 16;
/// Room a standing guest needs around its point.
constexpr float kClearance = 0.5f;

bool IsOnAStation(engine::Vec3 rPoint) {
    static const unsigned kStations =
        engine::layers::Mask({"BuyLocation", "WorkLocation", "MoneyLocker", "Obstacle", "HR"});
    static std::vector<engine::Collider*> hits;
    engine::Runtime::Get().GetPhysics().OverlapSphere(rPoint, kClearance, kStations, hits);
    return !hits.empty();
}

}  // namespace

ENGINE_COMPONENT(WaitingArea);

engine::Vec3 RandomWaitingPoint(const engine::Node& rCentre, engine::Vec2 rDefaultHalfSize) {
    engine::Vec2 half = rDefaultHalfSize;
    if (const WaitingArea* area = rCentre.GetComponent<WaitingArea>()) half = area->halfSize;
    const engine::Vec3 c = rCentre.Position();
    engine::Random& random = engine::GetRandom();
    engine::Vec3 point{};
    for (int draw = 0; draw < kDraws; ++draw) {
        const float dx = random.Range(-half.x, half.x);
        const float dz = random.Range(-half.y, half.y);
        point = {c.x + dx, 0.0f, c.z + dz};
        if (!IsOnAStation(point)) break;
    }
    return point;
}
