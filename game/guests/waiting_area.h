#pragma once
/// WaitingArea: the floor of a waiting area, on the area's centre node. Guests who wait there
/// stand on places in rows across the rectangle halfSize around the node (world axes),
/// spacing apart, facing the area's front (world +z unless the scene turns it): one guest a
/// place, the front row first and each row from its middle outward, so a waiting crowd is a
/// block that grows from the front and reads as rows from the camera. A place on a station,
/// a purchase pad, a work circle, a cash pile, furniture or a wall, or on the places of a
/// line, a seat or a guest spot, is not given out (the hotel's purchases change which are
/// free, so a place is looked at when it is given).
///
/// Without the component, or with every place taken, a guest stands at a random point of the
/// rectangle (or of the area's default one) that is on no station.
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Node;
class Random;
}  // namespace engine
class Guest;

class WaitingArea : public engine::Component {
public:
    /// Half sizes of the waiting floor along world x and z.
    engine::Vec2 halfSize{6.0f, 3.0f};
    /// Distance between two neighbouring places, metres: a guest and a gap.
    float spacing = 1.15f;
    /// The way the waiting guests face, on the floor (x, z); the front row is on that side.
    engine::Vec2 front{0.0f, 1.0f};

    /// The places, front row first, each row from its middle out (world positions).
    const std::vector<engine::Vec3>& Places();
    /// The guest standing on (or walking to) place rIndex, or null.
    Guest* HolderOf(size_t rIndex) const;
    /// Gives rGuest the first free place that is clear of stations and lines; -1 when none is.
    int Claim(Guest* rGuest);
    /// Gives place rIndex back (nothing unless rGuest holds it).
    void Release(int rIndex, const Guest* rGuest);
    /// Whether the place at rPoint is clear of stations, furniture, pads, circles, piles and of
    /// the places of lines, seats and spots.
    static bool IsClear(engine::Vec3 rPoint);
    /// The rotation of a guest facing the front.
    engine::Quat Facing() const;

    static void DeclareFields(engine::FieldList<WaitingArea>& f) {
        f.Field("halfSize", &WaitingArea::halfSize)
            .Field("spacing", &WaitingArea::spacing)
            .Field("front", &WaitingArea::front);
    }

private:
    void Lay();

    std::vector<engine::Vec3> mPlaces;
    std::vector<engine::Handle<Guest>> mHolders;
    engine::Vec3 mLaidAt{1e9f, 0, 0};
};

/// A random point to wait at around rCentre: the rectangle of the WaitingArea on rCentre, else
/// rDefaultHalfSize. Points on a station are drawn again (a few times; the last draw stands).
engine::Vec3 RandomWaitingPoint(const engine::Node& rCentre, engine::Vec2 rDefaultHalfSize);
