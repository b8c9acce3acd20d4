/*
 * Keeps layer names in one process-wide list, where a name's position is both its index and its
 * bit in a mask. Names are only ever appended, so an index stays good once handed out.
 */
#include "engine/scene/layers.h"

#include <cassert>

namespace engine::layers {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int ByName(std::string_view rName) {
    auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == rName) return static_cast<int>(i);
    return -1;
}

int Register(std::string_view rName) {
    if (int i = ByName(rName); i >= 0) return i;
    assert(Names().size() < 32 && "layers::Register: at most 32 layers fit in a mask");
    Names().emplace_back(rName);
    return static_cast<int>(Names().size() - 1);
}

const std::string& NameOf(int rLayer) {
    static const std::string unknown = "?";
    auto& n = Names();
    return rLayer >= 0 && static_cast<size_t>(rLayer) < n.size() ? n[rLayer] : unknown;
}

unsigned Mask(std::initializer_list<std::string_view> rNames) {
    unsigned m = 0;
    // With "Default" at 0 and another name at 1, naming both gives 1 | 2 = 3.
    for (auto n : rNames)
        if (int i = ByName(n); i >= 0) m |= 1u << i;
    return m;
}

std::vector<std::string> All() { return Names(); }

}  // namespace engine::layers
