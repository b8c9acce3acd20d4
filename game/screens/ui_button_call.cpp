/*
 * Keeps a two-level table from module name and method name to a callable, and hooks the matching
 * call to a button's click. Module classes fill the table while statics initialise; Awake later
 * reads it.
 */
#include "game/screens/ui_button_call.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/ui_framework/mg_abstract_module.h"

ENGINE_COMPONENT(UIButtonCall);

// The map is built on first use, so another .cpp's static initialiser can register methods
// whatever order the files initialise in.
std::map<std::string, std::map<std::string, UIButtonCall::Call>>& UIButtonCall::Table() {
    static std::map<std::string, std::map<std::string, Call>> sTable;
    return sTable;
}

// Uses find instead of operator[], so a failed lookup adds no empty entry.
const UIButtonCall::Call* UIButtonCall::Find(const std::string& rModule, const std::string& rMethod) {
    auto methods = Table().find(rModule);
    if (methods == Table().end()) return nullptr;
    auto call = methods->second.find(rMethod);
    return call == methods->second.end() ? nullptr : &call->second;
}

namespace {

/// The module registered as rName on rNode or its nearest ancestor that has one.
MG_AbstractModule* FindModule(engine::Node* rNode, const std::string& rName) {
    for (engine::Node* n = rNode; n; n = n->Parent())
        for (MG_AbstractModule* m : n->GetComponents<MG_AbstractModule>())
            if (const engine::TypeInfo* type = engine::TypeOf(*m); type && type->name == rName) return m;
    return nullptr;
}

}  // namespace

void UIButtonCall::Awake() {
    engine::Node* node = GetNode();
    auto* button = node->GetComponent<engine::Button>();
    const Call* call = Find(module, method);
    MG_AbstractModule* target = FindModule(node, module);
    if (!button || !call || !target) {
        engine::log::Error("UIButtonCall on {}: {}", node->Path(),
                           !button ? "the node has no Button"
                           : !call ? "no method " + method + " listed for " + module
                                   : "no module " + module + " on the node or above it");
        return;
    }
    engine::Handle<MG_AbstractModule> handle(target);
    // The listener copies the call and holds a handle, not a raw pointer, so a click after the
    // module is gone does nothing.
    button->onClick.AddListener([handle, fn = *call] {
        if (MG_AbstractModule* m = handle.Get()) fn(*m);
    });
}
