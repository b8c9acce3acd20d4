#pragma once
/// The component types the content loader knows, each with its configuration fields,
/// registered once under the game's own field names. The loader, Instantiate and the
/// snapshot all walk the same list.
///
///   class Sofa : public BaseFacility {
///   public:
///       static void DeclareFields(engine::FieldList<Sofa>& f) {
///           f.Inherit<BaseFacility>().Field("sofaIndex", &Sofa::sofaIndex);
///       }
///   };
///   ENGINE_COMPONENT(Sofa);   // in sofa.cpp
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/field_codec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<std::string()> kind;
    std::function<void(Component&, const nlohmann::json&, const ReadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(Component&, const Component&, const Remap&)> copy;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view rName) const {
        for (auto& f : fields)
            if (f.name == rName) return &f;
        return nullptr;
    }
};

template <class C>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& rOut) : mOut(rOut) {}

    /// A configuration field stored in member rMember under the JSON key rName.
    template <class M>
    FieldList& Field(const char* rName, M C::*rMember) {
        mOut.push_back(FieldInfo{
            rName,
            [] { return Codec<M>::Kind(); },
            [rMember](Component& c, const nlohmann::json& j, const ReadContext& ctx) {
                M& member = static_cast<C&>(c).*rMember;
                ForgetPendingInto(ctx, member);
                Codec<M>::Read(member, j, ctx);
            },
            [rMember](const Component& c) { return Codec<M>::Write(static_cast<const C&>(c).*rMember); },
            [rMember](Component& d, const Component& s, const Remap& r) {
                Codec<M>::Copy(static_cast<C&>(d).*rMember, static_cast<const C&>(s).*rMember, r);
            }});
        return *this;
    }
    /// The fields a base class declares (B::DeclareFields(FieldList<B>&)).
    template <class B>
    FieldList& Inherit() {
        FieldList<B> base(mOut);
        B::DeclareFields(base);
        return *this;
    }

private:
    std::vector<FieldInfo>& mOut;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class C>
    static bool Register(const char* rName) {
        TypeInfo t;
        t.name = rName;
        t.type = typeid(C);
        t.create = [] {
            auto c = std::unique_ptr<Component>(new C());
            c->SetPhases(C::template PhasesOf<C>());
            return c;
        };
        FieldList<C> list(t.fields);
        if constexpr (requires { C::DeclareFields(list); }) C::DeclareFields(list);
        Get().Add(std::move(t));
        return true;
    }

    const TypeInfo* Find(std::string_view rName) const;
    const TypeInfo* Find(const std::type_info& rType) const;
    /// A new component of a registered type, its Type() set; null for an unknown name.
    std::unique_ptr<Component> Create(const TypeInfo& rType) const;
    std::vector<std::string> Names() const;

private:
    void Add(TypeInfo rType);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> mByName;
    std::map<std::type_index, const TypeInfo*> mByType;
};

/// The registered type of a live component (null when its class was never registered).
const TypeInfo* TypeOf(const Component& rComponent);

}  // namespace engine

#define ENGINE_COMPONENT(Type) \
    static const bool kEngineRegistered_##Type [[maybe_unused]] = ::engine::TypeRegistry::Register<Type>(#Type)
