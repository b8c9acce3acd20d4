/*
 * Keeps the registered component types and reads float, int and color fields from JSON. Types
 * enter through TypeRegistry::Add and are found by name or by C++ class; Create stamps each new
 * component with its type, which TypeOf reads back. The readers check a value's form and range
 * before converting it, and hand what they cannot take to ReadContext::Fail.
 */
#include "engine/content/type_registry.h"

#include <cxxabi.h>

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    // Built on the first call, so registrations run by static initializers in other source files
    // find it ready in whatever order they run.
    static TypeRegistry r;
    return r;
}

void TypeRegistry::Add(TypeInfo rType) {
    assert(!mByName.count(rType.name) && "TypeRegistry: a component type was registered twice under one name");
    auto owned = std::make_unique<TypeInfo>(std::move(rType));
    // mByName owns the heap object and mByType only points at it; moving the unique_ptr does not
    // move the object, so the pointer stays valid.
    mByType[owned->type] = owned.get();
    std::string name = owned->name;
    mByName.emplace(std::move(name), std::move(owned));
}

const TypeInfo* TypeRegistry::Find(std::string_view rName) const {
    auto it = mByName.find(rName);
    return it == mByName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& rType) const {
    auto it = mByType.find(std::type_index(rType));
    return it == mByType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(const TypeInfo& rType) const {
    auto c = rType.create();
    c->mType = &rType;
    return c;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : mByName) out.push_back(n);
    return out;
}

const TypeInfo* TypeOf(const Component& rComponent) {
    // Without a stored type, typeid on the reference yields the component's dynamic class for the
    // lookup.
    if (rComponent.Type()) return rComponent.Type();
    return TypeRegistry::Get().Find(typeid(rComponent));
}

std::string TypeDisplayName(const std::type_info& rType) {
    if (auto* t = TypeRegistry::Get().Find(rType)) return t->name;
    int status = 0;
    char* d = abi::__cxa_demangle(rType.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : rType.name();
    // The demangled text is malloc'd and already copied into s; freeing null is harmless.
    std::free(d);
    if (s.rfind("engine::", 0) == 0) s = s.substr(8);
    return s;
}

float ReadFloat(const nlohmann::json& j, const ReadContext& c) {
    if (!j.is_number()) c.Fail(Codec<float>::Kind(), &j);
    const double v = j.get<double>();
    // Checked while still a double, because casting an out-of-range one such as 1e39 to float is
    // undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) c.Fail(Codec<float>::Kind(), &j);
    return static_cast<float>(v);
}

void Codec<int>::Read(int& m, const nlohmann::json& j, const ReadContext& c) {
    constexpr auto kLow = std::numeric_limits<int>::min();
    constexpr auto kHigh = std::numeric_limits<int>::max();
    // Tested first because is_number_integer also accepts unsigned values: 18446744073709551615
    // read as int64 would become -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kHigh)) c.Fail(Kind(), &j);
        m = static_cast<int>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < kLow || v > kHigh) c.Fail(Kind(), &j);
        m = static_cast<int>(v);
    } else if (j.is_number_float()) {
        // 3.0 is taken as 3; 2.5, 1e300 and anything past 32 bits are not integers here.
        const double v = j.get<double>();
        if (!std::isfinite(v) || v != std::floor(v) || v < kLow || v > kHigh) c.Fail(Kind(), &j);
        m = static_cast<int>(v);
    } else {
        c.Fail(Kind(), &j);
    }
}

void Codec<Color>::Read(Color& m, const nlohmann::json& j, const ReadContext& c) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so three numbers give an opaque color.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            v[i] = ReadFloat(j[i], c.Child(std::to_string(i)));
        }
        m = {v[0], v[1], v[2], v[3]};
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Each pair of hex digits becomes a 0 to 1 channel: "#FF8000" gives 1, 128/255 (about
            // 0.502), 0, and alpha 1.
            auto byte = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
            m = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return;
        }
    }
    c.Fail(Kind(), &j);
}

}  // namespace engine
