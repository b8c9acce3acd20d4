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
///
/// What a component cannot work without is said where its field is registered, and the loader
/// checks it once, when the scene or template is built: a file that breaks it stops the game
/// with exit 3 naming the file, the JSON pointer and what was expected, so play never meets a
/// null or a value the component cannot use. A modifier applies to the field just before it:
///
///   f.Field("bornPos", &GuestManager::bornPos).Required()          // set, to a node that exists
///    .Field("mSpawnIntervalTime", &GuestManager::mSpawnIntervalTime).AtLeast(0)
///    .Field("Amount", &BuyLocation::Amount).Above(0)               // strictly more than 0
///    .Field("clerkPrefab", &HRManager::clerkPrefab).Template()      // names a template file
///    .NeedsOnNode<GuestPool>()                                      // the same node carries one
///    .NeedsInScene<PlayerController>()                              // a loaded scene holds one
///    .NeedsNodeInScene("Canvas")                                    // a root node of that name
///    .LoadsTemplates([] { return std::vector<std::string>{"Prefabs/Hand"}; });
///
/// Required(): a reference is set and resolves; a string is not empty; a list is not empty and
/// no element of it is null (checked after every build, so a placed template's overrides count).
/// AtLeast / Above: every number the field holds (each element of a list), as read from the file.
/// Template(): each path names a template under assets/resources. NeedsInScene is checked when a
/// scene file loads (nodes kept from an earlier scene count), NeedsOnNode after every build.
/// NeedsNodeInScene: a scene file holding the component has a root node of that name.
/// LoadsTemplates: templates the component's code loads while the game runs (a panel, a page).
/// When a scene file loads, every template its components can load while the game runs (the
/// paths of their Template() fields and what their types load) is read: it must exist, be valid
/// JSON and never reach itself, through placed templates or through the templates its own
/// components load, and so on for every template reached that way. A template a game loads
/// only on the win or in the store is found missing at the start, not when the player gets there.
/// Numbers are always checked against their type: an int field takes only 32-bit integers and a
/// float field only finite numbers within the float range.
#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/field_codec.h"

namespace engine {

/// What the loader checks of a field beyond its type (see the modifiers of FieldList).
struct FieldRules {
    bool required = false;
    bool templatePath = false;
    bool hasMin = false;
    bool minExclusive = false;
    double min = 0;
};

struct FieldInfo {
    std::string name;
    std::function<std::string()> kind;
    std::function<void(Component&, const nlohmann::json&, const ReadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(Component&, const Component&, const Remap&)> copy;
    FieldRules rules = {};
};

/// A component type another one cannot work without.
struct NeededType {
    const std::type_info* type;
    bool (*is)(const Component&);  // the component is one (or derives from one)
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    /// Component types this one cannot work without.
    std::vector<NeededType> needsOnNode;
    std::vector<NeededType> needsInScene;
    /// Root nodes, by name, a scene with this component holds.
    std::vector<std::string> needsNodesInScene;
    /// Templates this component's code loads while the game runs (resource paths).
    std::vector<std::function<std::vector<std::string>()>> loadsTemplates;
    const FieldInfo* FindField(std::string_view rName) const {
        for (auto& f : fields)
            if (f.name == rName) return &f;
        return nullptr;
    }
};

template <class C>
class FieldList {
public:
    explicit FieldList(TypeInfo& rOut) : mType(rOut), mOut(rOut.fields) {}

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
    /// The last field must be set once the build is done (see the top of this file).
    FieldList& Required() {
        Last().rules.required = true;
        return *this;
    }
    /// Every number of the last field is at least rMin.
    FieldList& AtLeast(double rMin) {
        Last().rules.hasMin = true;
        Last().rules.min = rMin;
        return *this;
    }
    /// Every number of the last field is more than rMin.
    FieldList& Above(double rMin) {
        AtLeast(rMin);
        Last().rules.minExclusive = true;
        return *this;
    }
    /// The last field (a string or a list of strings) names templates that exist.
    FieldList& Template() {
        Last().rules.templatePath = true;
        return *this;
    }
    /// The node carrying this component carries a T too.
    template <class T>
    FieldList& NeedsOnNode() {
        mType.needsOnNode.push_back(Need<T>());
        return *this;
    }
    /// A scene with this component holds a T somewhere (a manager the component calls).
    template <class T>
    FieldList& NeedsInScene() {
        mType.needsInScene.push_back(Need<T>());
        return *this;
    }
    /// A scene with this component holds a root node named rName (one the code looks up).
    FieldList& NeedsNodeInScene(const char* rName) {
        mType.needsNodesInScene.emplace_back(rName);
        return *this;
    }
    /// The component's code loads these templates while the game runs (see the top of this file).
    FieldList& LoadsTemplates(std::function<std::vector<std::string>()> rPaths) {
        mType.loadsTemplates.push_back(std::move(rPaths));
        return *this;
    }
    /// The fields a base class declares (B::DeclareFields(FieldList<B>&)).
    template <class B>
    FieldList& Inherit() {
        FieldList<B> base(mType);
        B::DeclareFields(base);
        return *this;
    }

private:
    template <class T>
    static NeededType Need() {
        return {&typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
    }
    FieldInfo& Last() {
        assert(!mOut.empty() && "FieldList: a modifier comes after the Field it applies to");
        return mOut.back();
    }
    TypeInfo& mType;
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
            c->SetTriggers(C::template TriggersOf<C>());
            return c;
        };
        FieldList<C> list(t);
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
