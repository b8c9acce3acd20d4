/*
 * Makes the seat component known to the engine's type registry.
 */
#include "game/facilities/sofa_seat.h"

ENGINE_COMPONENT(SofaSeat);
