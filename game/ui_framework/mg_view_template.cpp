/*
 * Decides whether a resource template can serve as a view and holds on to it while it is in use.
 * Load takes the template from the current runtime's resources, lets CarriesView examine its root,
 * and either wraps it in a shared MG_ViewTemplate or hands it back and returns null. An accepted
 * template is released by the destructor, a rejected one inside Load.
 */
#include "game/ui_framework/mg_view_template.h"

#include "engine/app/runtime.h"
#include "engine/content/type_registry.h"
#include "game/ui_framework/mg_abstract_view.h"

namespace {

// rDepth counts the prefabs followed so far: the root is 0, the deepest node examined is at 16,
// and the next one answers false. This ends the recursion when a template places itself, directly
// or through others.
bool CarriesView(const nlohmann::json& rRoot, engine::Resources& rResources, int rDepth) {
    if (!rRoot.is_object() || rDepth > 16) return false;
    if (auto comps = rRoot.find("components"); comps != rRoot.end() && comps->is_array()) {
        for (auto& c : *comps) {
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || type == c.end() || !type->is_string()) continue;
            const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type->get<std::string>());
            if (!info) continue;
            // A bare instance, never attached, tells whether the kind is a view.
            std::unique_ptr<engine::Component> probe = info->create();
            if (dynamic_cast<MG_AbstractView*>(probe.get())) return true;
        }
    }
    if (auto placed = rRoot.find("prefab"); placed != rRoot.end() && placed->is_string()) {
        const std::string path = placed->get<std::string>();
        auto inner = rResources.Load(path);
        // The nested template is borrowed for this test, so its load is paired with a release
        // before the answer is returned.
        const bool found = inner && CarriesView(inner->root, rResources, rDepth + 1);
        if (inner) rResources.Release(path);
        return found;
    }
    return false;
}

}  // namespace

bool MG_ViewTemplate::RootCarriesView(const nlohmann::json& rRoot, engine::Resources& rResources) {
    return CarriesView(rRoot, rResources, 0);
}

std::shared_ptr<const MG_ViewTemplate> MG_ViewTemplate::Load(const std::string& rPath) {
    engine::Resources& resources = engine::Runtime::Get().GetResources();
    auto tmpl = resources.Load(rPath);
    if (!tmpl) return nullptr;
    if (!RootCarriesView(tmpl->root, resources)) {
        resources.Release(rPath);
        return nullptr;
    }
    return std::shared_ptr<const MG_ViewTemplate>(new MG_ViewTemplate(std::move(tmpl), &resources));
}

MG_ViewTemplate::MG_ViewTemplate(std::shared_ptr<const engine::Template> rTemplate,
                                 engine::Resources* rResources)
    : mTemplate(std::move(rTemplate)), mResources(rResources) {
    auto name = mTemplate->root.find("name");
    if (name != mTemplate->root.end() && name->is_string()) {
        mName = name->get<std::string>();
    } else {
        const size_t slash = mTemplate->path.rfind('/');
        // "UIPrefabs/BeginPanel" has its last slash at index 9, so the name is taken from index
        // 10: "BeginPanel".
        mName = slash == std::string::npos ? mTemplate->path : mTemplate->path.substr(slash + 1);
    }
}

MG_ViewTemplate::~MG_ViewTemplate() {
    // Only the resources it came from, and only while their runtime is still current.
    if (engine::Runtime::Exists() && &engine::Runtime::Get().GetResources() == mResources) {
        mResources->Release(mTemplate->path);
    }
}
