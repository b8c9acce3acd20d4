#pragma once
/// PathUtil: where a node sits in its scene, as "Root/Parent/Node".
#include <string>

#include "engine/scene/component.h"

class PathUtil {
public:
    PathUtil() = delete;

private:
    friend class PathUtilAccess;
    /// The node's name after the names of all its ancestors, root first, joined with "/".
    static std::string GetGameObjectPath(const engine::Node* rNode);
};
