#include "engine/content/loader.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/content/type_registry.h"
#include "engine/scene/layers.h"

namespace engine {

using nlohmann::json;

Node* FileScope::Resolve(std::string_view rRest) const {
    if (!isScene) return roots.empty() ? nullptr : roots.front()->Find(rRest);
    const size_t slash = rRest.find('/');
    const std::string_view head = rRest.substr(0, slash);
    for (Node* r : roots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Node* f = r->Find(rRest.substr(slash + 1))) return f;
    }
    return nullptr;
}

json ReadJsonFile(const std::string& rFile) {
    std::ifstream in(rFile);
    if (!in) throw ContentError(rFile, "", "a readable JSON file", "no such file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::parse_error& e) {
        // nlohmann reports the byte offset; turn it into a line and column.
        const std::string text = ss.str();
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        throw ContentError(rFile, fmt::format("line {} column {}", line, col), "valid JSON", e.what());
    }
}

namespace {

const char* const kNodeKeys[] = {"name",  "active",     "layer",    "position", "rotation",
                                 "scale", "components", "children", "prefab",   "comment"};

class Builder {
public:
    Builder(World& rWorld, Resources& rResources) : mWorld(rWorld), mResources(rResources) {}

    const FileScope* NewScope(std::string rFile, bool rIsScene) {
        mScopes.push_back(std::make_unique<FileScope>(FileScope{std::move(rFile), {}, rIsScene}));
        return mScopes.back().get();
    }

    Node* BuildNode(const json& j, const FileScope* scope, const std::string& ptr, Node* parent) {
        if (!j.is_object()) Fail(scope, ptr, "a node (an object)", &j);
        if (auto p = j.find("prefab"); p != j.end()) {
            if (!p->is_string()) Fail(scope, ptr + "/prefab", "a template path such as \"Prefabs/Sofa\"", &*p);
            const std::string path = p->get<std::string>();
            auto tmpl = mResources.Load(path);
            if (!tmpl) {
                Fail(scope, ptr + "/prefab", "a template at " + mResources.FileOf(path), nullptr);
            }
            Node* n = BuildTemplate(*tmpl, parent);
            mResources.Release(path);
            ApplyNode(n, j, scope, ptr, true);
            return n;
        }
        Node* n = mWorld.CreateNode("Node", parent);
        ApplyNode(n, j, scope, ptr, false);
        return n;
    }

    Node* BuildTemplate(const Template& rTemplate, Node* parent) {
        auto* scope = const_cast<FileScope*>(NewScope(rTemplate.file, false));
        // The root is known only once built; references resolve after the whole build.
        Node* n = BuildNode(rTemplate.root, scope, "", parent);
        scope->roots.push_back(n);
        return n;
    }

    void ApplyNode(Node* n, const json& j, const FileScope* scope, const std::string& ptr, bool rOverride) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), it.key()) == std::end(kNodeKeys)) {
                Fail(scope, ptr + "/" + it.key(),
                     "a node key (name, active, layer, position, rotation, scale, components, children, prefab)",
                     nullptr, "the key \"" + it.key() + "\"");
            }
        }
        // Keys in a fixed order (a node's own components before its children's), not the file's.
        for (const char* keyName : kNodeKeys) {
            auto it = j.find(keyName);
            if (it == j.end()) continue;
            const std::string key = keyName;
            const std::string at = ptr + "/" + key;
            const json& v = it.value();
            if (key == "name") {
                if (!v.is_string()) Fail(scope, at, "a string", &v);
                n->SetName(v.get<std::string>());
            } else if (key == "active") {
                if (!v.is_boolean()) Fail(scope, at, "true or false", &v);
                n->SetActive(v.get<bool>());
            } else if (key == "layer") {
                const int layer = v.is_string() ? layers::ByName(v.get<std::string>()) : -1;
                if (layer < 0) {
                    std::string names;
                    for (auto& l : layers::All()) names += (names.empty() ? "" : ", ") + l;
                    Fail(scope, at, "a layer name (" + names + ")", &v);
                }
                n->SetLayer(layer);
            } else if (key == "position") {
                Vec3 p;
                Codec<Vec3>::Read(p, v, Ctx(scope, at, n));
                n->SetLocalPosition(p);
            } else if (key == "rotation") {
                Quat q;
                Codec<Quat>::Read(q, v, Ctx(scope, at, n));
                n->SetLocalRotation(q);
            } else if (key == "scale") {
                Vec3 s;
                if (v.is_number()) {
                    s = Vec3(v.get<float>());
                } else {
                    Codec<Vec3>::Read(s, v, Ctx(scope, at, n));
                }
                n->SetLocalScale(s);
            } else if (key == "components") {
                ApplyComponents(n, v, scope, at, rOverride);
            } else if (key == "children") {
                if (!v.is_array()) Fail(scope, at, "a list of nodes", &v);
                for (size_t i = 0; i < v.size(); ++i) {
                    const json& cj = v[i];
                    const std::string cat = at + "/" + std::to_string(i);
                    Node* existing = nullptr;
                    if (rOverride && cj.is_object() && !cj.contains("prefab")) {
                        if (auto nm = cj.find("name"); nm != cj.end() && nm->is_string())
                            existing = n->FindChild(nm->get<std::string>());
                    }
                    if (existing) {
                        ApplyNode(existing, cj, scope, cat, true);
                    } else {
                        BuildNode(cj, scope, cat, n);
                    }
                }
            }
        }
    }

    void ApplyComponents(Node* n, const json& v, const FileScope* scope, const std::string& at, bool rOverride) {
        if (!v.is_array()) Fail(scope, at, "a list of components", &v);
        std::map<const TypeInfo*, size_t> seen;  // override entries of each type so far
        for (size_t i = 0; i < v.size(); ++i) {
            const json& cj = v[i];
            const std::string cat = at + "/" + std::to_string(i);
            if (!cj.is_object()) Fail(scope, cat, "a component (an object with \"type\")", &cj);
            auto tj = cj.find("type");
            if (tj == cj.end() || !tj->is_string()) {
                Fail(scope, cat + "/type", "a component type name", tj == cj.end() ? nullptr : &*tj);
            }
            const TypeInfo* type = TypeRegistry::Get().Find(tj->get<std::string>());
            if (!type) Fail(scope, cat + "/type", "a registered component type", &*tj);
            Component* comp = nullptr;
            if (rOverride) {
                size_t nth = seen[type]++;
                for (auto& c : n->Components()) {
                    if (TypeOf(*c) != type) continue;
                    if (nth-- == 0) {
                        comp = c.get();
                        break;
                    }
                }
            }
            if (!comp) comp = n->AttachComponent(TypeRegistry::Get().Create(*type));
            for (auto it = cj.begin(); it != cj.end(); ++it) {
                const std::string& key = it.key();
                if (key == "type" || key == "comment") continue;
                const std::string fat = cat + "/" + key;
                if (key == "enabled") {
                    if (!it.value().is_boolean()) Fail(scope, fat, "true or false", &it.value());
                    comp->SetEnabled(it.value().get<bool>());
                    continue;
                }
                const FieldInfo* f = type->FindField(key);
                if (!f) {
                    std::string names;
                    for (auto& fi : type->fields) names += (names.empty() ? "" : ", ") + fi.name;
                    Fail(scope, fat, "a field of " + type->name + (names.empty() ? " (it has none)" : " (" + names + ")"),
                         nullptr, "the key \"" + key + "\"");
                }
                f->read(*comp, it.value(), Ctx(scope, fat, n));
            }
        }
    }

    void Resolve() {
        for (auto& r : mPending) {
            Node* target = nullptr;
            if (!r.path.empty() && r.path[0] == '/') {
                target = r.scope->Resolve(std::string_view(r.path).substr(1));
            } else if (!r.path.empty()) {
                target = r.base->Find(r.path);
            }
            if (!target) throw ContentError(r.scope->file, r.pointer, r.expected, "no node at \"" + r.path + "\"");
            if (!r.assign(target)) {
                throw ContentError(r.scope->file, r.pointer, r.expected,
                                   "the node \"" + r.path + "\" without one");
            }
        }
        mPending.clear();
    }

    ReadContext Ctx(const FileScope* scope, const std::string& ptr, Node* n) { return {scope, ptr, n, &mPending}; }

    [[noreturn]] static void Fail(const FileScope* scope, const std::string& ptr, const std::string& expected,
                                  const json* found, const std::string& foundText = "") {
        throw ContentError(scope->file, ptr, expected, foundText.empty() ? DescribeJson(found) : foundText);
    }

private:
    World& mWorld;
    Resources& mResources;
    std::vector<std::unique_ptr<FileScope>> mScopes;
    std::vector<PendingRef> mPending;
};

/// Runs a build inside one BuildScope; on error the half-built nodes are removed unawoken.
template <class F>
void GuardedBuild(World& rWorld, F&& build) {
    World::BuildScope scope(rWorld);
    try {
        build();
    } catch (...) {
        rWorld.DiscardBuild();
        throw;
    }
}

}  // namespace

void LoadSceneJson(World& rWorld, Resources& rResources, const json& rScene, const std::string& rName) {
    Builder b(rWorld, rResources);
    auto* scope = const_cast<FileScope*>(b.NewScope(rName, true));
    if (!rScene.is_object()) Builder::Fail(scope, "", "a scene: an object with \"nodes\"", &rScene);
    auto nodes = rScene.find("nodes");
    if (nodes == rScene.end() || !nodes->is_array()) {
        Builder::Fail(scope, "/nodes", "a list of root nodes", nodes == rScene.end() ? nullptr : &*nodes);
    }
    for (auto it = rScene.begin(); it != rScene.end(); ++it)
        if (it.key() != "nodes" && it.key() != "name" && it.key() != "comment")
            Builder::Fail(scope, "/" + it.key(), "a scene key (name, nodes)", nullptr, "the key \"" + it.key() + "\"");
    GuardedBuild(rWorld, [&] {
        for (size_t i = 0; i < nodes->size(); ++i) {
            scope->roots.push_back(b.BuildNode((*nodes)[i], scope, "/nodes/" + std::to_string(i), nullptr));
        }
        b.Resolve();
    });
}

void LoadSceneFile(World& rWorld, Resources& rResources, const std::string& rFile) {
    LoadSceneJson(rWorld, rResources, ReadJsonFile(rFile), rFile);
}

Node* InstantiateTemplate(World& rWorld, Resources& rResources, const Template& rTemplate, Node* rParent) {
    Builder b(rWorld, rResources);
    std::vector<Node*> built;
    GuardedBuild(rWorld, [&] {
        built.push_back(b.BuildTemplate(rTemplate, rParent));
        b.Resolve();
    });
    return built.front();
}

Node* BuildNodeJson(World& rWorld, Resources& rResources, const json& rNode, const std::string& rName, Node* rParent) {
    Template t{rName, rName, rNode};
    return InstantiateTemplate(rWorld, rResources, t, rParent);
}

namespace {

Node* CopyTree(World& rWorld, Node* rSource, Node* rParent, std::map<Object*, Object*>& rMap,
               std::vector<std::pair<Component*, Component*>>& rComponents) {
    Node* n = rWorld.CreateNode(rSource->Name(), rParent);
    rMap[rSource] = n;
    n->SetActive(rSource->ActiveSelf());
    n->SetLayer(rSource->Layer());
    n->SetLocalPosition(rSource->LocalPosition());
    n->SetLocalRotation(rSource->LocalRotation());
    n->SetLocalScale(rSource->LocalScale());
    for (auto& c : rSource->Components()) {
        const TypeInfo* t = TypeOf(*c);
        if (!t) {
            throw std::logic_error("Instantiate: the component type " + TypeDisplayName(typeid(*c)) + " on " +
                                   rSource->Path() + " is not registered; add ENGINE_COMPONENT for it");
        }
        Component* copy = n->AttachComponent(TypeRegistry::Get().Create(*t));
        copy->SetEnabled(c->Enabled());
        rMap[c.get()] = copy;
        rComponents.emplace_back(c.get(), copy);
    }
    for (size_t i = 0; i < rSource->ChildCount(); ++i) CopyTree(rWorld, rSource->GetChild(i), n, rMap, rComponents);
    return n;
}

}  // namespace

Node* Instantiate(World& rWorld, Node* rSource, Node* rParent) {
    std::vector<Node*> built;
    GuardedBuild(rWorld, [&] {
        std::map<Object*, Object*> map;
        std::vector<std::pair<Component*, Component*>> comps;
        built.push_back(CopyTree(rWorld, rSource, rParent, map, comps));
        const Remap remap = [&](Object* o) -> Object* {
            auto it = map.find(o);
            return it == map.end() ? o : it->second;
        };
        for (auto& [src, dst] : comps)
            for (auto& f : TypeOf(*src)->fields) f.copy(*dst, *src, remap);
    });
    return built.front();
}

}  // namespace engine
