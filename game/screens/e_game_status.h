#pragma once
/// EGameStatus: the game-flow state GameManager keeps (CurStatus). Play has no phases yet, so
/// None is the only value and nothing changes it.
#include "engine/content/field_codec.h"

enum class EGameStatus { None = 0 };

ENGINE_ENUM_NAMES(EGameStatus, {EGameStatus::None, "None"});
