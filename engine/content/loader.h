#pragma once
/// The content loader: builds node trees from scene and template JSON.
///
/// A node: { "name", "active", "layer", "position", "rotation" (Euler degrees), "scale",
///           "components": [ { "type": "Sofa", <fields> } ], "children": [ <nodes> ] }
/// A placed template: { "prefab": "Prefabs/Sofa", <overrides> } — name, activity, layer and
/// pose replace the template's; a component entry whose type the template root carries
/// sets fields on it (the n-th entry of a type on the n-th such component), others are added;
/// a child entry named like a child of the template overrides that child, others are added.
/// A scene file: { "nodes": [ <root nodes> ] }.
/// References are node paths relative to the component's node ("..", "Team0/Pad") or "/" and
/// a path from the file's root (a template's root node; a scene's root nodes by name).
/// Every node is built and every field set before references are resolved; all Awakes of
/// a build run when it ends. Errors raise ContentError. Node trees nest at most 100 deep, a
/// template never contains itself (directly or through others), and what the registered fields
/// require (engine/content/type_registry.h) is checked once the build is done.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "engine/scene/world.h"

namespace engine {

/// Builds every root node of a scene file into rWorld.
void LoadSceneFile(World& rWorld, Resources& rResources, const std::string& rFile);
/// Builds a scene from JSON already in memory (tests); rName stands for the file in messages.
void LoadSceneJson(World& rWorld, Resources& rResources, const nlohmann::json& rScene, const std::string& rName);
/// Builds a copy of a template under rParent (a scene root when null) and returns its root.
Node* InstantiateTemplate(World& rWorld, Resources& rResources, const Template& rTemplate, Node* rParent = nullptr);
/// Builds one node tree from JSON (tests and tools); rName stands for the file in messages.
Node* BuildNodeJson(World& rWorld, Resources& rResources, const nlohmann::json& rNode, const std::string& rName,
                    Node* rParent = nullptr);

/// A deep copy of a live node under rParent (a root when null): registered fields are
/// copied, references into the copied subtree point at the copies, others stay.
Node* Instantiate(World& rWorld, Node* rSource, Node* rParent = nullptr);

/// Reads and parses a JSON file; a syntax error names the file, line and column. A directory,
/// a file past 64 MiB, nesting past 256 levels or a number past a double's range is refused
/// with a ContentError too.
nlohmann::json ReadJsonFile(const std::string& rFile);
/// The same for text in memory; rFile stands for the file in messages.
nlohmann::json ParseJsonText(const std::string& rText, const std::string& rFile);

}  // namespace engine
