#pragma once
/// HotelPace: how many guests the hotel can look after now, worked out from what is open and
/// staffed. The guest manager lets a guest in only while the lobby has room for it, the
/// area-1 desks send a checked-in guest on to wait for an activity only while the lobby's
/// activities can take it in time, and an area-2 desk checks a guest in only while the
/// area-3 activities can.
///
/// For each waiting area:
///   serving rate   visits a second its serving spots take: a bought toilet's cubicles, a
///                  hotel room's beds once its beds are open, and the spots of a room whose
///                  counter has a worker at work (a lazing clerk serves nobody), each
///                  1 / (visit + walk) a second
///   activity room  the guests who may look for an activity there at once: the serving rate
///                  × the wait a guest can be promised (GuestManager::mExpectedWait, well
///                  inside its patience), so none waits long enough to grow angry; before the
///                  area has any activity bought, the scene's first guests (they wait calmly
///                  for something to open)
///   check-in room  the guests who may wait to check in there: the first guests, every open
///                  desk's line places and every open sofa's seats
/// The lobby's ceiling is the smaller of the check-in room and the activity room (and of the
/// 60 guests a hotel ever queues).
#include "game/facilities/facility_types.h"

namespace HotelPace {

/// Seconds a guest takes to walk to a spot and back into the open, added to each visit.
inline constexpr float kWalkSeconds = 4.0f;

/// Visits a second the area's open, staffed activities take now.
float ServingRate(EBelongWaitArea rArea);
/// Whether the area has an activity bought (served now or not).
bool HasActivityOpen(EBelongWaitArea rArea);
/// Guests who may look for an activity in rArea at once (see above).
int ActivityRoom(EBelongWaitArea rArea, float rExpectedWait, int rFirstGuests);
/// Guests who may wait to check in in rArea at once (see above).
int CheckInRoom(EBelongWaitArea rArea, int rFirstGuests);
/// Open desks of rArea.
int OpenDesks(EBelongWaitArea rArea);

}  // namespace HotelPace
