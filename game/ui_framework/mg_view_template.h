#pragma once
/// MG_ViewTemplate: a view template of the resource folder, a node tree whose root carries a
/// view component (MG_ModuleConnector or another MG_AbstractView). The controller clones it
/// under its UI root. While a MG_ViewTemplate is alive it counts as one user of its resource,
/// so the resource stays cached; the last holder letting go releases it.
#include <memory>
#include <string>

#include "engine/content/resources.h"

class MG_ViewTemplate {
public:
    /// The template at rPath ("UIPrefabs/BeginPanel") of the current runtime's resources; null
    /// when there is no such file or its root carries no view component. A file that is not valid
    /// JSON raises engine::ContentError.
    static std::shared_ptr<const MG_ViewTemplate> Load(const std::string& rPath);
    /// Whether a template's root node (JSON) carries a view component, also through a placed
    /// template ("prefab").
    static bool RootCarriesView(const nlohmann::json& rRoot, engine::Resources& rResources);

    ~MG_ViewTemplate();
    MG_ViewTemplate(const MG_ViewTemplate&) = delete;
    MG_ViewTemplate& operator=(const MG_ViewTemplate&) = delete;

    /// The resource path it was loaded from.
    const std::string& Path() const { return mTemplate->path; }
    /// Name of the template's root node (its "name", else the last segment of the path).
    const std::string& Name() const { return mName; }
    const engine::Template& GetTemplate() const { return *mTemplate; }

private:
    MG_ViewTemplate(std::shared_ptr<const engine::Template> rTemplate, engine::Resources* rResources);
    std::shared_ptr<const engine::Template> mTemplate;
    engine::Resources* mResources;
    std::string mName;
};
