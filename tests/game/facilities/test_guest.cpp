/*
 * Registers TestGuest with the engine's type registry as a component.
 */
#include "test_guest.h"

ENGINE_COMPONENT(TestGuest);
