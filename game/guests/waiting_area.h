#pragma once
/// WaitingArea: the floor of a waiting area, on the area's centre node. Guests who wait
/// stand at random points of the rectangle halfSize around the node (world axes), and never
/// on a station: a point on a pad, a work circle, a cash pile, furniture or a wall is drawn
/// again, so a waiting crowd never stands in a desk's way. Without the component an area
/// spreads its guests over its default rectangle.
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class Random;
}  // namespace engine

class WaitingArea : public engine::Component {
public:
    /// Half sizes of the waiting floor along world x and z.
    engine::Vec2 halfSize{6.0f, 3.0f};

    static void DeclareFields(engine::FieldList<WaitingArea>& f) { f.Field("halfSize", &WaitingArea::halfSize); }
};

/// A random point to wait at around rCentre: the rectangle of the WaitingArea on rCentre, else
/// rDefaultHalfSize. Points on a station are drawn again (a few times; the last draw stands).
engine::Vec3 RandomWaitingPoint(const engine::Node& rCentre, engine::Vec2 rDefaultHalfSize);
