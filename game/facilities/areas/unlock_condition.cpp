/*
 * Registers the base condition as a component type of its own.
 */
#include "game/facilities/areas/unlock_condition.h"

ENGINE_COMPONENT(UnlockCondition);
