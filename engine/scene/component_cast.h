#pragma once
/// ComponentCast<T>: dynamic_cast for components, remembered by dynamic type. The scene is
/// searched by type every frame (GetComponent, the UI walk, layouts), and a dynamic_cast that
/// fails compares type names all along the class tree; whether a type is a T is worked out
/// once per type instead (a small table per T, one per thread).
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// Whether rComponent is a T (null is not), with the answer remembered per dynamic type: no
/// dynamic_cast once a type has been seen, not even for an interface beside the base.
template <class T, class C>
bool ComponentIs(C* rComponent) {
    if (!rComponent) return false;
    struct Entry {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    thread_local std::array<Entry, 128> known{};
    const std::type_info* type = &typeid(*rComponent);
    Entry& e = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
    if (e.type != type) e = {type, dynamic_cast<T*>(rComponent) != nullptr};  // a slot holds the last type seen
    return e.is;
}

template <class T, class C>
T* ComponentCast(C* rComponent) {
    if (!ComponentIs<T>(rComponent)) return nullptr;
    if constexpr (std::is_base_of_v<std::remove_cv_t<C>, std::remove_cv_t<T>>)
        return static_cast<T*>(rComponent);
    else
        return dynamic_cast<T*>(rComponent);  // an interface beside the component's base
}

}  // namespace engine
