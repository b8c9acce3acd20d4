#pragma once
/// Physics layers by name. "Default" is layer 0; the game registers its own names at start.
#include <string>
#include <string_view>
#include <vector>

namespace engine::layers {

/// The index of a layer, or -1 when no layer has that name.
int ByName(std::string_view rName);
/// Registers a name (idempotent) and returns its index; at most 32 layers.
int Register(std::string_view rName);
const std::string& NameOf(int rLayer);
/// A mask of the named layers (unknown names add nothing).
unsigned Mask(std::initializer_list<std::string_view> rNames);
std::vector<std::string> All();

}  // namespace engine::layers
