/*
 * Turns scene and template JSON into nodes and components in a World, and copies node trees that
 * already exist. A Builder makes the nodes and sets their fields first, queueing references to
 * other nodes, then resolves the queue and checks required fields and neighbours. A scene load
 * goes on to check the managers, root nodes and templates its components call on. Bad content is
 * thrown as a ContentError naming the file and the place in it. Each build runs inside
 * GuardedBuild, so a throw discards the nodes made so far. Instantiate needs no JSON: it copies
 * registered fields and redirects pointers within the tree to the copies.
 */
#include "engine/content/loader.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/content/type_registry.h"
#include "engine/scene/layers.h"

namespace engine {

using nlohmann::json;

// A scene path begins with the name of a root, a template path begins below the template's single
// root: "Desk/Chair" is Chair under the root Desk in a scene, but Chair under the root's child
// Desk in a template. The leading slash is already gone. A template's roots are filled after its
// build, so an earlier call gets null.
Node* FileScope::Resolve(std::string_view rRest) const {
    if (!isScene) return roots.empty() ? nullptr : roots.front()->Find(rRest);
    const size_t slash = rRest.find('/');
    const std::string_view head = rRest.substr(0, slash);
    // Roots may share a name: when one lacks the rest of the path, the next root of that name is
    // tried.
    for (Node* r : roots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Node* f = r->Find(rRest.substr(slash + 1))) return f;
    }
    return nullptr;
}

namespace {

/// Content files are a few hundred KiB; anything past this is not one.
constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;
/// Objects and lists nested deeper than this are not content (the hotel nests about twenty).
constexpr int kMaxJsonDepth = 256;
/// Node trees deeper than this are refused before they could exhaust the loader's stack.
constexpr int kMaxNodeDepth = 100;
/// Node positions and scales lie within this many units of the origin (the hotel spans ~60).
constexpr float kMaxPlacement = 1e6f;

/// Line and column of a byte offset, for messages.
std::string LineColumn(const std::string& rText, size_t rOffset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < rOffset && i < rText.size(); ++i) {
        if (rText[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return fmt::format("line {} column {}", line, col);
}

}  // namespace

json ParseJsonText(const std::string& rText, const std::string& rFile) {
    bool tooDeep = false;
    // Returning false makes the parser drop the value, and as tooDeep stays set, everything after
    // the first breach is dropped too. The parser still reads to the end, so a syntax error
    // further on is reported in place of the depth.
    const json::parser_callback_t depthGuard = [&](int rDepth, json::parse_event_t, json&) {
        if (rDepth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        json j = json::parse(rText, depthGuard);
        if (tooDeep) {
            throw ContentError(rFile, "", fmt::format("objects and lists nested at most {} deep", kMaxJsonDepth),
                               "deeper nesting");
        }
        return j;
    } catch (const json::parse_error& e) {
        // nlohmann reports the byte offset; turn it into a line and column.
        throw ContentError(rFile, LineColumn(rText, e.byte > 0 ? e.byte - 1 : 0), "valid JSON", e.what());
    } catch (const json::out_of_range& e) {
        // A number past a double's range (1e400): point at its first occurrence.
        std::string where;
        const std::string what = e.what();
        // The library's message puts the number in single quotes. The text between the first and
        // last quote is searched for in the file, and the place stays empty when there are no
        // quotes or no match.
        const size_t open = what.find('\''), close = what.rfind('\'');
        if (open != std::string::npos && close > open) {
            const size_t at = rText.find(what.substr(open + 1, close - open - 1));
            if (at != std::string::npos) where = LineColumn(rText, at);
        }
        throw ContentError(rFile, where, "numbers within the range of a double", e.what());
    } catch (const json::exception& e) {
        throw ContentError(rFile, "", "valid JSON", e.what());
    }
}

json ReadJsonFile(const std::string& rFile) {
    std::error_code ec;
    const auto status = std::filesystem::status(rFile, ec);
    if (ec || !std::filesystem::exists(status)) throw ContentError(rFile, "", "a readable JSON file", "no such file");
    // Checked ahead of opening, since on some platforms a directory opens as a stream and would
    // then show up as invalid JSON.
    if (!std::filesystem::is_regular_file(status)) {
        throw ContentError(rFile, "", "a JSON file",
                           std::filesystem::is_directory(status) ? "a directory" : "something that is not a file");
    }
    const auto size = std::filesystem::file_size(rFile, ec);
    // A size that cannot be read is no error here; the open below decides. The limit is 64 shifted
    // left by 20, which is 67108864 bytes, and a file of exactly that size passes.
    if (!ec && size > kMaxJsonFileBytes) {
        throw ContentError(rFile, "", fmt::format("a JSON file of at most {} MiB", kMaxJsonFileBytes >> 20),
                           fmt::format("{} bytes", size));
    }
    std::ifstream in(rFile, std::ios::binary);
    if (!in) throw ContentError(rFile, "", "a readable JSON file", "a file that cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJsonText(ss.str(), rFile);
}

namespace {

bool TreeHas(const Node& rNode, const NeededType& rNeed) {
    for (auto& c : rNode.Components())
        if (rNeed.is(*c)) return true;
    for (size_t i = 0; i < rNode.ChildCount(); ++i)
        if (TreeHas(*rNode.GetChild(i), rNeed)) return true;
    return false;
}

/// Whether any node of the world, active or not, carries a component of the needed type.
bool WorldHas(const World& rWorld, const NeededType& rNeed) {
    for (auto& root : rWorld.Roots())
        if (TreeHas(*root, rNeed)) return true;
    return false;
}

// Serves twice in ApplyNode: as the list of accepted keys and as the order in which they are
// applied. "prefab" and "comment" are accepted there without effect, as BuildNode has already
// dealt with the first.
const char* const kNodeKeys[] = {"name",  "active",     "layer",    "position", "rotation",
                                 "scale", "components", "children", "prefab",   "comment"};

// The work of one load, used once and in order: build the nodes, call Resolve, then for a scene
// the three scene checks. Nodes and components belong to the world and are held here as plain
// pointers, so the Builder must not be used after its build was discarded.
class Builder {
public:
    Builder(World& rWorld, Resources& rResources) : mWorld(rWorld), mResources(rResources) {}

    // Each scope has its own allocation because queued references and built components keep
    // pointers to it while mScopes grows.
    const FileScope* NewScope(std::string rFile, bool rIsScene) {
        mScopes.push_back(std::make_unique<FileScope>(FileScope{std::move(rFile), {}, rIsScene}));
        return mScopes.back().get();
    }

    // A node with "prefab" is built in two layers: the template's whole tree first, then this
    // entry's other keys on top as overrides. Errors and references in the overrides belong to the
    // placing file's scope, those in the template to the template's.
    Node* BuildNode(const json& j, const FileScope* scope, const std::string& ptr, Node* parent) {
        if (!j.is_object()) Fail(scope, ptr, "a node (an object)", &j);
        DepthGuard depth(*this, scope, ptr);
        if (auto p = j.find("prefab"); p != j.end()) {
            if (!p->is_string()) Fail(scope, ptr + "/prefab", "a template path such as \"Prefabs/Sofa\"", &*p);
            const std::string path = p->get<std::string>();
            // Only templates still under construction count, so placing the same one twice side by
            // side is fine. If A places B and B places A, the stack holds A, B when A turns up
            // again, and the message shows the chain "A > B > A".
            if (std::find(mTemplateStack.begin(), mTemplateStack.end(), path) != mTemplateStack.end()) {
                std::string chain;
                for (auto& t : mTemplateStack) chain += t + " > ";
                Fail(scope, ptr + "/prefab", "a template that does not contain itself", nullptr,
                     "the chain " + chain + path);
            }
            // Each successful Load is paired with one Release, on the normal path and when the
            // build throws. The template has to stay loaded meanwhile because BuildTemplate reads
            // its JSON in place.
            auto tmpl = mResources.Load(path);
            if (!tmpl) {
                Fail(scope, ptr + "/prefab", "a template at " + mResources.FileOf(path), nullptr);
            }
            mTemplateStack.push_back(path);
            Node* n = nullptr;
            try {
                n = BuildTemplate(*tmpl, parent);
            } catch (...) {
                mResources.Release(path);
                throw;
            }
            mTemplateStack.pop_back();
            mResources.Release(path);
            // j is part of the placing file, not of the template just released, so it can still be
            // read here.
            ApplyNode(n, j, scope, ptr, true);
            return n;
        }
        Node* n = mWorld.CreateNode("Node", parent);
        ApplyNode(n, j, scope, ptr, false);
        return n;
    }

    Node* BuildTemplate(const Template& rTemplate, Node* parent) {
        // NewScope returns a pointer to const, though the scope itself is not const, so the cast
        // that lets the root be added is well defined.
        auto* scope = const_cast<FileScope*>(NewScope(rTemplate.file, false));
        // The root is known only once built; references resolve after the whole build.
        Node* n = BuildNode(rTemplate.root, scope, "", parent);
        scope->roots.push_back(n);
        return n;
    }

    /// Counts the node trees being built one inside another (templates included).
    struct DepthGuard {
        DepthGuard(Builder& rBuilder, const FileScope* scope, const std::string& ptr) : builder(rBuilder) {
            // A placed template takes two levels, one for the placing entry and one for the
            // template's root, since the outer guard is still alive. A chain of 100 nested plain
            // nodes passes and the 101st is refused.
            if (++builder.mDepth > kMaxNodeDepth) {
                Fail(scope, ptr, fmt::format("nodes nested at most {} deep", kMaxNodeDepth), nullptr,
                     "deeper nesting");
            }
        }
        ~DepthGuard() { --builder.mDepth; }
        Builder& builder;
    };

    // Sets on n what j mentions and leaves the rest as it is, which for an override means the
    // template's values. rOverride tells that n came from a template, so entries for children and
    // components may address existing ones. Keys are all checked before the first is applied.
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
                // A value that is not a string and a name that no layer has both end as a negative
                // number, so they share one error, which lists the valid names.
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
                CheckPlacement(p, scope, at, v);
                n->SetLocalPosition(p);
            } else if (key == "rotation") {
                Quat q;
                Codec<Quat>::Read(q, v, Ctx(scope, at, n));
                n->SetLocalRotation(q);
            } else if (key == "scale") {
                Vec3 s;
                // Besides the form Codec<Vec3> reads, a scale may be one bare number.
                if (v.is_number()) {
                    s = Vec3(ReadFloat(v, Ctx(scope, at, n)));
                } else {
                    Codec<Vec3>::Read(s, v, Ctx(scope, at, n));
                }
                CheckPlacement(s, scope, at, v);
                n->SetLocalScale(s);
            } else if (key == "components") {
                ApplyComponents(n, v, scope, at, rOverride);
            } else if (key == "children") {
                if (!v.is_array()) Fail(scope, at, "a list of nodes", &v);
                for (size_t i = 0; i < v.size(); ++i) {
                    const json& cj = v[i];
                    const std::string cat = at + "/" + std::to_string(i);
                    Node* existing = nullptr;
                    // An override entry changes the child of the same name when there is one, and
                    // otherwise adds a child. With a template that has a child "Seat", {"name":
                    // "Seat", "active": false} switches that Seat off, while {"name": "Lamp"} adds
                    // a Lamp. An entry with "prefab" always adds, even when the name is taken.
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
        // Counted per type, since a node may carry several components of one type and the file has
        // no other way to tell them apart.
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
                // The first entry of a type goes to the first such component, the second to the
                // second, and an entry beyond the last attaches a new one. With one existing
                // component, the second entry has nth = 1; the loop passes that component, lowers
                // nth to 0 and runs out, so comp stays null.
                size_t nth = seen[type]++;
                for (auto& c : n->Components()) {
                    if (TypeOf(*c) != type) continue;
                    if (nth-- == 0) {
                        comp = c.get();
                        break;
                    }
                }
            }
            if (!comp) {
                comp = n->AttachComponent(TypeRegistry::Get().Create(*type));
                // Recorded when attached, not when overridden: a template's component is already
                // listed with the template's file and pointer, and later complaints about it name
                // that place.
                mBuilt.push_back({comp, scope, cat});
            }
            for (auto it = cj.begin(); it != cj.end(); ++it) {
                const std::string& key = it.key();
                if (key == "type" || key == "comment") continue;
                const std::string fat = cat + "/" + key;
                // "enabled" belongs to Component itself and is handled ahead of the registered
                // fields, so a field registered under that name could not be set from a file.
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
                // The read comes first, so a value of the wrong kind is reported by the field's
                // own reader before the rules look at it. References to nodes are finished later,
                // in Resolve, because the target may not be built yet.
                f->read(*comp, it.value(), Ctx(scope, fat, n));
                CheckRules(f->rules, it.value(), scope, fat);
            }
        }
    }

    void Resolve() {
        for (auto& r : mPending) {
            Node* target = nullptr;
            // A path with a leading slash is looked up in the file that wrote it, from the scene's
            // roots or the template's root. Other paths start at the reference's base node. An
            // empty path finds nothing and is an error.
            if (!r.path.empty() && r.path[0] == '/') {
                target = r.scope->Resolve(std::string_view(r.path).substr(1));
            } else if (!r.path.empty()) {
                target = r.base->Find(r.path);
            }
            if (!target) throw ContentError(r.scope->file, r.pointer, r.expected, "no node at \"" + r.path + "\"");
            // The node exists but does not carry what the field asks for, which gets a message of
            // its own.
            if (!r.assign(target)) {
                throw ContentError(r.scope->file, r.pointer, r.expected,
                                   "the node \"" + r.path + "\" without one");
            }
        }
        mPending.clear();
        // Has to follow the loop above: until then a required field that refers to a node is still
        // unset and would be refused.
        CheckBuilt();
    }

    /// Every required field of the components built here is set, and each one's node carries
    /// what the component needs beside it.
    void CheckBuilt() const {
        for (const BuiltComponent& b : mBuilt) {
            const TypeInfo* type = TypeOf(*b.component);
            for (const FieldInfo& f : type->fields) {
                if (!f.rules.required) continue;
                // Reads the value back from the component instead of the file, so a default or an
                // override can satisfy the requirement, even for a field its template left out.
                // Null and an empty string count as unset, while 0 and false count as set. A list
                // needs at least one entry and no null among them.
                const json value = f.write(*b.component);
                bool set = !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
                if (value.is_array()) {
                    set = !value.empty();
                    for (auto& e : value) set = set && !e.is_null() && !(e.is_string() && e.empty());
                }
                if (!set) {
                    throw ContentError(b.scope->file, b.pointer + "/" + f.name,
                                       f.kind() + " (" + type->name + " cannot work without it)",
                                       value.is_array() ? (value.empty() ? "an empty list" : "a list with an empty entry")
                                                         : "nothing");
                }
            }
            // The node's final component list is searched, so a neighbour may come from the
            // template or from an override, in any order.
            for (const NeededType& need : type->needsOnNode) {
                bool found = false;
                for (auto& c : b.component->GetNode()->Components()) found = found || need.is(*c);
                if (!found) {
                    throw ContentError(b.scope->file, b.pointer,
                                       "a " + type->name + " on a node that also carries a " +
                                           TypeDisplayName(*need.type),
                                       "a node without one");
                }
            }
        }
    }

    /// A scene's components find the managers they call (anywhere in the world, kept nodes too).
    void CheckSceneNeeds(const World& rWorld) const {
        // Scene loads call this once all roots exist, so the order of nodes in the file does not
        // matter. A template instantiated on its own is not put through this check.
        for (const BuiltComponent& b : mBuilt) {
            for (const NeededType& need : TypeOf(*b.component)->needsInScene) {
                if (WorldHas(rWorld, need)) continue;
                throw ContentError(b.scope->file, b.pointer,
                                   "a scene that holds a " + TypeDisplayName(*need.type) + " (" +
                                       TypeOf(*b.component)->name + " needs one)",
                                   "none");
            }
        }
    }

    /// The root nodes the scene's components look up by name are there.
    void CheckSceneNodes(const World& rWorld) const {
        for (const BuiltComponent& b : mBuilt) {
            for (const std::string& name : TypeOf(*b.component)->needsNodesInScene) {
                // Looks at root nodes only: a node of that name further down does not count.
                bool found = false;
                for (auto& root : rWorld.Roots()) found = found || root->Name() == name;
                if (found) continue;
                throw ContentError(b.scope->file, b.pointer,
                                   "a scene with a root node named \"" + name + "\" (" +
                                       TypeOf(*b.component)->name + " needs it)",
                                   "none");
            }
        }
    }

    /// Every template the components built here can load while the game runs, and every one
    /// those reach in turn, exists, is valid JSON and does not reach itself.
    void CheckTemplatesReached() {
        // Makes a missing or broken template fail the scene load instead of the moment in play
        // when it is first wanted. Paths come from two sources: fields marked templatePath, with
        // the values they hold after overrides, and the functions in which a type lists what its
        // code loads.
        for (const BuiltComponent& b : mBuilt) {
            const TypeInfo* type = TypeOf(*b.component);
            for (const FieldInfo& f : type->fields) {
                if (!f.rules.templatePath) continue;
                ForEachPath(f.write(*b.component), b.pointer + "/" + f.name, [&](const std::string& path, const std::string& at) {
                    Reach({path, b.scope->file, at, ""});
                });
            }
            for (auto& paths : type->loadsTemplates)
                for (const std::string& path : paths())
                    Reach({path, b.scope->file, b.pointer, " (" + type->name + " loads it while the game runs)"});
        }
    }

    void CheckRules(const FieldRules& rRules, const json& v, const FileScope* scope, const std::string& at) const {
        // A rule on a list field applies to each element, and the pointer gains the index: with a
        // minimum of 0, the list [2, -1] fails at "/1".
        if (v.is_array()) {
            for (size_t i = 0; i < v.size(); ++i) CheckRules(rRules, v[i], scope, at + "/" + std::to_string(i));
            return;
        }
        if (rRules.hasMin && v.is_number()) {
            const double x = v.get<double>();
            // With a minimum of 0, the value 0 passes, unless minExclusive is set, when it has to
            // be above 0.
            if (x < rRules.min || (rRules.minExclusive && x == rRules.min)) {
                Fail(scope, at,
                     fmt::format("a number {} {}", rRules.minExclusive ? "above" : "of at least", rRules.min), &v);
            }
        }
        if (rRules.templatePath && v.is_string()) {
            const std::string path = v.get<std::string>();
            std::error_code ec;
            // An empty path is refused when the file spells it out. A field left out of the file
            // does not come through here and may keep an empty default.
            if (path.empty() || !std::filesystem::is_regular_file(mResources.FileOf(path), ec))
                Fail(scope, at, "a template at " + mResources.FileOf(path), &v);
        }
    }

    static void CheckPlacement(const Vec3& p, const FileScope* scope, const std::string& at, const json& v) {
        // Exactly 1000000 on an axis passes, 1000001 does not. The floats are tested, but the
        // message describes v, the value as the file has it.
        for (int i = 0; i < 3; ++i)
            if (std::fabs(p[i]) > kMaxPlacement)
                Fail(scope, at, fmt::format("numbers within ±{:g}", kMaxPlacement), &v);
    }

    ReadContext Ctx(const FileScope* scope, const std::string& ptr, Node* n) { return {scope, ptr, n, &mPending}; }

    // foundText is for cases with no JSON value to describe, such as an unknown key or a cycle.
    // Without it found is described, and a null found reads as "nothing".
    [[noreturn]] static void Fail(const FileScope* scope, const std::string& ptr, const std::string& expected,
                                  const json* found, const std::string& foundText = "") {
        throw ContentError(scope->file, ptr, expected, foundText.empty() ? DescribeJson(found) : foundText);
    }

private:
    /// A template path met in a file: where it was met, and why it is loaded when a field does not say.
    struct Edge {
        std::string path;
        std::string file;
        std::string pointer;
        // Begins with a space when set, as it is put straight after the template's file name in
        // the message.
        std::string why;
    };

    /// Each non-empty path in a field's value (a string or a list of strings), with its pointer.
    template <class F>
    static void ForEachPath(const json& rValue, const std::string& rAt, F&& rEach) {
        if (rValue.is_string() && !rValue.get_ref<const std::string&>().empty()) rEach(rValue.get<std::string>(), rAt);
        if (!rValue.is_array()) return;
        // Empty entries are skipped but still counted, so the index stays that of the file: of
        // ["A", "", "B"], the paths are reported at /0 and /2.
        for (size_t i = 0; i < rValue.size(); ++i)
            if (rValue[i].is_string() && !rValue[i].get_ref<const std::string&>().empty())
                rEach(rValue[i].get<std::string>(), rAt + "/" + std::to_string(i));
    }

    /// Reads the template rEdge names and walks what it reaches, depth first.
    void Reach(const Edge& rEdge) {
        // Finds loops that building would not meet, where a template's component loads, during
        // play, a template that leads back to it. A template reached twice by separate routes is
        // no loop, as it has left the stack by then.
        if (std::find(mReachStack.begin(), mReachStack.end(), rEdge.path) != mReachStack.end()) {
            std::string chain;
            for (auto& t : mReachStack) chain += t + " > ";
            throw ContentError(rEdge.file, rEdge.pointer,
                               "a template that does not reach itself through the templates it places or loads",
                               "the chain " + chain + rEdge.path);
        }
        // The mark is kept in Resources and outlives this Builder, so a template already walked is
        // not read again for later components or scenes.
        if (mResources.ReachChecked(rEdge.path)) return;
        auto tmpl = mResources.Load(rEdge.path);
        if (!tmpl) throw ContentError(rEdge.file, rEdge.pointer, "a template at " + mResources.FileOf(rEdge.path) + rEdge.why, "no such file");
        // Gives the template back on every way out, including a throw from deep in the walk. It
        // keeps a reference to rEdge.path, which the caller's Edge holds alive for the whole call.
        struct Release {
            Resources& resources;
            const std::string& path;
            ~Release() { resources.Release(path); }
        } release{mResources, rEdge.path};
        mReachStack.push_back(rEdge.path);
        WalkTemplateNode(tmpl->root, tmpl->file, "");
        mReachStack.pop_back();
        // Set after the walk has succeeded; a walk that throws leaves the template unmarked, so
        // the next load checks it again.
        mResources.SetReachChecked(rEdge.path);
    }

    /// The templates a node of an unbuilt template reaches: placed ones, and those its
    /// components' Template() fields (set in the file or by default) and types load.
    void WalkTemplateNode(const json& j, const std::string& rFile, const std::string& ptr) {
        // Works on raw JSON and builds no nodes. Wrongly shaped nodes and unknown component types
        // are passed over without an error here, since building the template reports them.
        if (!j.is_object()) return;
        if (auto p = j.find("prefab"); p != j.end() && p->is_string()) Reach({p->get<std::string>(), rFile, ptr + "/prefab", ""});
        if (auto comps = j.find("components"); comps != j.end() && comps->is_array()) {
            for (size_t i = 0; i < comps->size(); ++i) {
                const json& c = (*comps)[i];
                auto t = c.is_object() ? c.find("type") : c.end();
                if (!c.is_object() || t == c.end() || !t->is_string()) continue;
                const TypeInfo* type = TypeRegistry::Get().Find(t->get<std::string>());
                if (!type) continue;
                const std::string at = ptr + "/components/" + std::to_string(i);
                std::unique_ptr<Component> probe;  // the defaults of fields the file leaves out
                for (const FieldInfo& f : type->fields) {
                    if (!f.rules.templatePath) continue;
                    json value;
                    // A value in the file wins. Without one the type's default counts, read from a
                    // probe that is made once per component entry and never attached to a node. On
                    // an entry with "prefab" no default is taken, because a field left out there
                    // keeps the value of the placed template, which is walked through its own
                    // path.
                    if (auto v = c.find(f.name); v != c.end()) {
                        value = *v;
                    } else if (!j.contains("prefab")) {
                        if (!probe) probe = type->create();
                        value = f.write(*probe);
                    }
                    ForEachPath(value, at + "/" + f.name,
                                [&](const std::string& path, const std::string& fat) { Reach({path, rFile, fat, ""}); });
                }
                // These depend on the type alone, so they are followed whatever fields the entry
                // sets.
                for (auto& paths : type->loadsTemplates)
                    for (const std::string& path : paths())
                        Reach({path, rFile, at, " (" + type->name + " loads it while the game runs)"});
            }
        }
        if (auto children = j.find("children"); children != j.end() && children->is_array())
            for (size_t i = 0; i < children->size(); ++i)
                WalkTemplateNode((*children)[i], rFile, ptr + "/children/" + std::to_string(i));
    }

    // Remembers where a component was declared, so that checks made after the build can still name
    // the file and pointer.
    struct BuiltComponent {
        Component* component;
        const FileScope* scope;
        std::string pointer;
    };

    World& mWorld;
    Resources& mResources;
    std::vector<std::unique_ptr<FileScope>> mScopes;
    // References waiting for their target; Ctx hands its address to the field readers, and Resolve
    // empties it.
    std::vector<PendingRef> mPending;
    std::vector<BuiltComponent> mBuilt;
    std::vector<std::string> mTemplateStack;  // templates being built, outermost first
    std::vector<std::string> mReachStack;     // templates being walked by CheckTemplatesReached
    int mDepth = 0;
};

/// Runs a build inside one BuildScope; on error the half-built nodes are removed unawoken.
template <class F>
void GuardedBuild(World& rWorld, F&& build) {
    // Opened outside the try, so it is still open when the catch block discards the nodes; they
    // are gone before the scope ends.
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
    // The shape of the scene is checked before GuardedBuild, so a file that fails here has not
    // added a node to the world.
    if (!rScene.is_object()) Builder::Fail(scope, "", "a scene: an object with \"nodes\"", &rScene);
    auto nodes = rScene.find("nodes");
    if (nodes == rScene.end() || !nodes->is_array()) {
        Builder::Fail(scope, "/nodes", "a list of root nodes", nodes == rScene.end() ? nullptr : &*nodes);
    }
    for (auto it = rScene.begin(); it != rScene.end(); ++it)
        if (it.key() != "nodes" && it.key() != "name" && it.key() != "comment")
            Builder::Fail(scope, "/" + it.key(), "a scene key (name, nodes)", nullptr, "the key \"" + it.key() + "\"");
    if (nodes->empty()) Builder::Fail(scope, "/nodes", "a scene with at least one node", nullptr, "an empty list");
    GuardedBuild(rWorld, [&] {
        for (size_t i = 0; i < nodes->size(); ++i) {
            // Each root is listed in the scope as soon as it is built, and lookups wait until all
            // are there, so a node may refer to one that comes later in the file.
            scope->roots.push_back(b.BuildNode((*nodes)[i], scope, "/nodes/" + std::to_string(i), nullptr));
        }
        // Resolve comes first because the checks read finished components. All four run within the
        // guarded build, so a failure in any of them removes the whole scene.
        b.Resolve();
        b.CheckSceneNeeds(rWorld);
        b.CheckSceneNodes(rWorld);
        b.CheckTemplatesReached();
    });
}

void LoadSceneFile(World& rWorld, Resources& rResources, const std::string& rFile) {
    // The file is read and parsed in full before the build starts, and its path is the name that
    // errors carry.
    LoadSceneJson(rWorld, rResources, ReadJsonFile(rFile), rFile);
}

Node* InstantiateTemplate(World& rWorld, Resources& rResources, const Template& rTemplate, Node* rParent) {
    Builder b(rWorld, rResources);
    std::vector<Node*> built;
    GuardedBuild(rWorld, [&] {
        built.push_back(b.BuildTemplate(rTemplate, rParent));
        // Resolves references and checks required fields and neighbours, but leaves out the scene
        // checks; a scene load has already followed the templates its components can reach.
        b.Resolve();
    });
    return built.front();
}

Node* BuildNodeJson(World& rWorld, Resources& rResources, const json& rNode, const std::string& rName, Node* rParent) {
    // Wraps the JSON as a template held in memory, so the same rules apply: a path with a leading
    // slash starts at this node, and rName stands as the file in errors.
    Template t{rName, rName, rNode};
    return InstantiateTemplate(rWorld, rResources, t, rParent);
}

namespace {

// First half of a copy: makes the nodes and components and notes each original with its copy in
// rMap. Fields keep their defaults for now, because a field may point to a part of the tree that
// is not copied yet.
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
        const Component& component = *c;
        const TypeInfo* t = TypeOf(component);
        // Without a registered type there is no way to create the component or list its fields, so
        // the copy fails loudly instead of losing a component. The guarded build then removes what
        // was copied.
        if (!t) {
            throw std::logic_error("Instantiate: the component type " + TypeDisplayName(typeid(component)) + " on " +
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
        // A pointer to something inside the copied tree is turned to its copy, and any other, null
        // included, stays as it is. A component that points to its child Handle gets the new
        // Handle, while its pointer to a manager elsewhere still leads to that same manager.
        const Remap remap = [&](Object* o) -> Object* {
            auto it = map.find(o);
            return it == map.end() ? o : it->second;
        };
        // Second half, run once the map is complete. Registered fields are what gets carried over;
        // other state in a component starts as in a newly created one.
        for (auto& [src, dst] : comps)
            for (auto& f : TypeOf(*src)->fields) f.copy(*dst, *src, remap);
    });
    return built.front();
}

}  // namespace engine
