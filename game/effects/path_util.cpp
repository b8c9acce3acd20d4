/*
 * Builds a node's path by walking up its parents, prepending each name.
 */
#include "game/effects/path_util.h"

std::string PathUtil::GetGameObjectPath(const engine::Node* rNode) {
    std::string path = rNode->Name();
    for (const engine::Node* n = rNode->Parent(); n; n = n->Parent()) path = n->Name() + "/" + path;
    return path;
}
