#pragma once
/// KeyboardShortcuts: Escape opens or closes the settings (the begin panel's drop-down with
/// the vibration and sound switches) while the begin panel is open.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class KeyboardShortcuts : public engine::Component {
public:
    static constexpr const char* kSettingsKey = "Escape";
    static void DeclareFields(engine::FieldList<KeyboardShortcuts>& f) {}
    void Update() override;
};
