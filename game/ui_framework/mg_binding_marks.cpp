/*
 * Resolves the paths held in binding marks against a node tree and attaches click listeners there.
 * A button lookup passes through MG_FindNode, so an empty path means the root itself, and a failed
 * lookup is logged once and leaves the remaining paths to be handled.
 */
#include "game/ui_framework/mg_binding_marks.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"

std::optional<std::string> BindUIPath::GetElementPath(int rIndex) const {
    if (!IsArray) return std::nullopt;
    static const std::string kNumber = "{n}";
    const std::string number = std::to_string(rIndex + mStartIndex);
    std::string path = mItemPath;
    // The search resumes behind the inserted number. "Cell{n}" with start index 1 and rIndex 2
    // becomes "Cell3"; "*" holds no marker and comes back unchanged.
    for (size_t at = path.find(kNumber); at != std::string::npos;
         at = path.find(kNumber, at + number.size())) {
        path.replace(at, kNumber.size(), number);
    }
    return path;
}

engine::Node* MG_FindNode(engine::Node* rRoot, const std::string& rPath) {
    if (!rRoot) return nullptr;
    return rPath.empty() ? rRoot : rRoot->Find(rPath);
}

void BindUIButton::AddListener(engine::Node* rRoot, const std::function<void()>& rAction) const {
    for (const std::string& path : mEventPaths) {
        if (engine::Button* button = GetButtonComponent(rRoot, path)) button->onClick.AddListener(rAction);
    }
}

engine::Button* BindUIButton::GetButtonComponent(engine::Node* rRoot, const std::string& rPath) {
    engine::Node* node = MG_FindNode(rRoot, rPath);
    if (!node) {
        engine::log::ErrorText("[Marigold] 指定路径无效 : " + rPath);
        return nullptr;
    }
    engine::Button* button = node->GetComponent<engine::Button>();
    if (!button) engine::log::ErrorText("[Marigold] 指定路径下没有Button组件: " + rPath);
    return button;
}
