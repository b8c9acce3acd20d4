/*
 * Gives each supported field type a Codec with four static functions: Kind names what a file must
 * hold, Read fills a member from JSON or fails with file and pointer, Write turns it back into
 * JSON, and Copy duplicates it between objects. Plain values are read at once. References cannot
 * be, since their target may not exist yet, so the Handle codec queues a PendingRef holding the
 * member's address, to be assigned later; until then the member must not move. Lists hand each
 * element to the element type's codec.
 */
#pragma once
/// How one configuration field is read from JSON, written back, and copied with references
/// remapped: ints, floats, bools, strings, vectors, colours, rotations (Euler degrees),
/// enums by name, node and component references (paths), and lists of all of these.
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {

/// Names of an enum's values: specialise with ENGINE_ENUM_NAMES.
template <class E>
struct EnumNames;

// Variadic because the commas inside the {value, name} pairs would otherwise split the list into
// separate macro arguments. It specialises engine::EnumNames, so it has to stand at global scope
// or directly in namespace engine, before the first use of Codec<E>.
#define ENGINE_ENUM_NAMES(E, ...)                                                         \
    template <>                                                                           \
    struct engine::EnumNames<E> {                                                         \
        static const std::vector<std::pair<E, std::string>>& Values() {                   \
            static const std::vector<std::pair<E, std::string>> v{__VA_ARGS__};           \
            return v;                                                                     \
        }                                                                                 \
    }

// Goes by the first pair with the value, so of two names for one value the earlier is written
// while both can be read. A value without a pair becomes its number in digits, which
// Codec<E>::Read refuses unless it is listed as a name.
template <class E>
std::string EnumName(E rValue) {
    for (auto& [v, n] : EnumNames<E>::Values())
        if (v == rValue) return n;
    return std::to_string(static_cast<long long>(rValue));
}

/// Where "/…" references of a file are resolved: a template's root, or a scene's roots.
struct FileScope {
    std::string file;
    // Filled while building: a scene gains each root as it is finished, a template has its single
    // root added at the end.
    std::vector<Node*> roots;
    bool isScene = false;
    Node* Resolve(std::string_view rPathAfterSlash) const;
};

/// A reference waiting for every node of the file to exist.
struct PendingRef {
    std::string path;
    Node* base;
    // Not owned; it has to outlive the queue, as both the lookup and the error message read it.
    const FileScope* scope;
    std::string pointer;
    std::string expected;
    std::function<bool(Node*)> assign;  // false: the node lacks what was expected
    const void* slot = nullptr;         // the handle it will fill
};

struct ReadContext {
    const FileScope* scope;
    std::string pointer;
    Node* node;
    std::vector<PendingRef>* pending;
    [[noreturn]] void Fail(const std::string& rExpected, const nlohmann::json* rFound) const {
        throw ContentError(scope->file, pointer, rExpected, DescribeJson(rFound));
    }
    // The child shares node and queue and just lengthens the pointer: key "1" under
    // "/nodes/0/position" gives "/nodes/0/position/1", so a failure names the exact element.
    ReadContext Child(const std::string& rKey) const { return {scope, pointer + "/" + rKey, node, pending}; }
};

using Remap = std::function<Object*(Object*)>;

// Declared without a body, so a field type that has no codec stops compilation instead of failing
// at run time. Enable is the slot through which the enum version switches itself on.
template <class M, class Enable = void>
struct Codec;

/// A JSON number as a float: finite and within the float range, else the read fails.
float ReadFloat(const nlohmann::json& j, const ReadContext& c);

template <>
struct Codec<int> {
    static std::string Kind() { return "an integer of 32 bits (-2147483648 to 2147483647)"; }
    static void Read(int& m, const nlohmann::json& j, const ReadContext& c);
    static nlohmann::json Write(const int& m) { return m; }
    static void Copy(int& d, const int& s, const Remap&) { d = s; }
};

template <>
struct Codec<float> {
    static std::string Kind() { return "a number within the float range (finite, about ±3.4e38)"; }
    static void Read(float& m, const nlohmann::json& j, const ReadContext& c) { m = ReadFloat(j, c); }
    static nlohmann::json Write(const float& m) { return m; }
    static void Copy(float& d, const float& s, const Remap&) { d = s; }
};

template <>
struct Codec<bool> {
    static std::string Kind() { return "true or false"; }
    static void Read(bool& m, const nlohmann::json& j, const ReadContext& c) {
        if (!j.is_boolean()) c.Fail(Kind(), &j);
        m = j.get<bool>();
    }
    static nlohmann::json Write(const bool& m) { return m; }
    static void Copy(bool& d, const bool& s, const Remap&) { d = s; }
};

template <>
struct Codec<std::string> {
    static std::string Kind() { return "a string"; }
    static void Read(std::string& m, const nlohmann::json& j, const ReadContext& c) {
        if (!j.is_string()) c.Fail(Kind(), &j);
        m = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& m) { return m; }
    static void Copy(std::string& d, const std::string& s, const Remap&) { d = s; }
};

template <int N, class V>
struct VecCodec {
    static std::string Kind() { return "a list of " + std::to_string(N) + " numbers"; }
    static void Read(V& m, const nlohmann::json& j, const ReadContext& c) {
        // The length must match exactly: [1, 2] for a Vec3 fails as a whole, while [1, "a", 3]
        // fails at element 1 with that element's pointer.
        if (!j.is_array() || j.size() != N) c.Fail(Kind(), &j);
        for (int i = 0; i < N; ++i) m[i] = ReadFloat(j[i], c.Child(std::to_string(i)));
    }
    static nlohmann::json Write(const V& m) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(m[i]);
        return a;
    }
    static void Copy(V& d, const V& s, const Remap&) { d = s; }
};
template <>
struct Codec<Vec2> : VecCodec<2, Vec2> {};
template <>
struct Codec<Vec3> : VecCodec<3, Vec3> {};
template <>
struct Codec<Vec4> : VecCodec<4, Vec4> {};

template <>
struct Codec<Color> {
    static std::string Kind() { return "a colour: [r, g, b], [r, g, b, a] (0..1) or \"#rrggbb\" / \"#rrggbbaa\""; }
    static void Read(Color& m, const nlohmann::json& j, const ReadContext& c);
    static nlohmann::json Write(const Color& m) { return {m.r, m.g, m.b, m.a}; }
    static void Copy(Color& d, const Color& s, const Remap&) { d = s; }
};

// Files hold angles and the member a quaternion, so the value is converted in both directions; the
// angles written may differ from those read while meaning the same rotation.
template <>
struct Codec<Quat> {
    static std::string Kind() { return "Euler angles in degrees [x, y, z]"; }
    static void Read(Quat& m, const nlohmann::json& j, const ReadContext& c) {
        Vec3 e;
        VecCodec<3, Vec3>::Read(e, j, c);
        m = EulerDegrees(e);
    }
    static nlohmann::json Write(const Quat& m) { return VecCodec<3, Vec3>::Write(ToEulerDegrees(m)); }
    static void Copy(Quat& d, const Quat& s, const Remap&) { d = s; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Kind() {
        std::string k = "one of";
        for (auto& [v, n] : EnumNames<E>::Values()) k += " \"" + n + "\"";
        return k;
    }
    static void Read(E& m, const nlohmann::json& j, const ReadContext& c) {
        if (j.is_string()) {
            for (auto& [v, n] : EnumNames<E>::Values())
                if (n == j.get<std::string>()) {
                    m = v;
                    return;
                }
        }
        // Reached both by a value that is not a string and by a name not in the list. Matching is
        // exact, so case counts.
        c.Fail(Kind(), &j);
    }
    static nlohmann::json Write(const E& m) { return EnumName(m); }
    static void Copy(E& d, const E& s, const Remap&) { d = s; }
};

std::string TypeDisplayName(const std::type_info& rType);

template <class T>
struct Codec<Handle<T>> {
    static std::string Kind() {
        if constexpr (std::is_same_v<T, Node>) return "a node path";
        else return "a path to a node carrying " + TypeDisplayName(typeid(T));
    }
    // Null takes effect at once. A path is queued with the address of m, so the object or list
    // holding m must stay where it is until the queue has been worked through.
    static void Read(Handle<T>& m, const nlohmann::json& j, const ReadContext& c) {
        if (j.is_null()) {
            m = nullptr;
            return;
        }
        if (!j.is_string()) c.Fail(Kind(), &j);
        Handle<T>* slot = &m;
        c.pending->push_back(PendingRef{j.get<std::string>(), c.node, c.scope, c.pointer, Kind(), [slot](Node* n) {
                                            if constexpr (std::is_same_v<T, Node>) {
                                                *slot = n;
                                                return true;
                                            } else {
                                                // A node lacking the component leaves the handle
                                                // null and returns false, which the resolver turns
                                                // into an error.
                                                T* t = n->GetComponent<T>();
                                                *slot = t;
                                                return t != nullptr;
                                            }
                                        }, slot});
    }
    static nlohmann::json Write(const Handle<T>& m) {
        if (!m) return nullptr;
        if constexpr (std::is_same_v<T, Node>) return m->Path();
        else return dynamic_cast<Component*>(m.Get())->GetNode()->Path();
    }
    // The remap decides where the copy points: to the counterpart of the target, or to the target
    // itself. Null stays null, and for component types a result that is not a T leaves the handle
    // null.
    static void Copy(Handle<T>& d, const Handle<T>& s, const Remap& r) {
        Object* o = s.GetObject();
        Object* mapped = o ? r(o) : nullptr;
        if (!mapped) {
            d = nullptr;
        } else if constexpr (std::is_same_v<T, Node>) {
            d = static_cast<Node*>(mapped);
        } else {
            d = dynamic_cast<T*>(mapped);
        }
    }
};

/// Drops references still waiting to fill rMember (or its elements): a field set again, as a
/// placed template's override does, must not be overwritten later by the template's own value,
/// nor leave references pointing into a list it has replaced.
template <class M>
void ForgetPendingInto(const ReadContext& c, const M& rMember) {
    // Has to run before a list member is read again, since resizing it may move the storage the
    // queued slots point into.
    if (c.pending->empty()) return;
    // Slots are compared by address. For a single handle the range is the member's own bytes; for
    // a list it is the element storage, because the queued slots lie there and not in the vector
    // object. An empty list gives an empty range, so nothing is dropped.
    const char* begin = reinterpret_cast<const char*>(&rMember);
    const char* end = begin + sizeof(M);
    if constexpr (requires { rMember.data(); rMember.size(); typename M::value_type; }) {
        // A string also has data() and size(), but its characters hold no handles.
        if constexpr (!std::is_same_v<M, std::string>) {
            begin = reinterpret_cast<const char*>(rMember.data());
            end = reinterpret_cast<const char*>(rMember.data() + rMember.size());
        }
    }
    std::erase_if(*c.pending, [&](const PendingRef& r) {
        const char* s = static_cast<const char*>(r.slot);
        return s && s >= begin && s < end;
    });
}

template <class X>
struct Codec<std::vector<X>> {
    static std::string Kind() { return "a list"; }
    static void Read(std::vector<X>& m, const nlohmann::json& j, const ReadContext& c) {
        if (!j.is_array()) c.Fail("a list (each " + Codec<X>::Kind() + ")", &j);
        m.clear();
        m.resize(j.size());  // sized once: pending references point into it
        for (size_t i = 0; i < j.size(); ++i) Codec<X>::Read(m[i], j[i], c.Child(std::to_string(i)));
    }
    static nlohmann::json Write(const std::vector<X>& m) {
        nlohmann::json a = nlohmann::json::array();
        for (auto& x : m) a.push_back(Codec<X>::Write(x));
        return a;
    }
    static void Copy(std::vector<X>& d, const std::vector<X>& s, const Remap& r) {
        d.clear();
        d.resize(s.size());
        // Elements go through their own codec rather than a vector assignment, so references
        // inside the list are remapped too.
        for (size_t i = 0; i < s.size(); ++i) Codec<X>::Copy(d[i], s[i], r);
    }
};

}  // namespace engine
