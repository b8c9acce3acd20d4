#pragma once
/// The short wait line of a staffed station (reception desk or service counter): guests front
/// first, guest i walking to or standing on place i. A guest reaching its place stands exactly
/// on it, walker off, idle, in the state of that kind of line (Checking at a desk, Waiting at
/// a counter). When the front guest is served the others are sent one place up; while they
/// walk they are Moving, so the station waits until the new front guest has arrived.
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "game/guests/guest.h"

using GuestLine = std::vector<engine::Handle<Guest>>;
using LinePlaces = std::vector<engine::Handle<engine::Node>>;

/// The line holds a guest for every place.
inline bool IsLineFull(const GuestLine& rLine, const LinePlaces& rPlaces) {
    return rLine.size() >= rPlaces.size();
}
/// Appends rGuest and sends it to the first free place.
void JoinLine(GuestLine& rLine, const LinePlaces& rPlaces, Guest* rGuest, EGuestState rArrivedState);
/// Takes the front guest out of the line and sends every other one place up.
void LeaveLineFront(GuestLine& rLine, const LinePlaces& rPlaces, EGuestState rArrivedState);
