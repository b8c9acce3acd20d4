#pragma once
/// Toggle: a tap flips isOn and calls onValueChanged with the new value. `graphic` (the
/// check mark node) is shown while on, hidden while off.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Toggle : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Handle<Node> graphic;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return mIsOn; }
    /// Sets the value; onValueChanged runs when it changes.
    void SetIsOn(bool rOn);
    void SetIsOnWithoutNotify(bool rOn);

    void Awake() override { ShowGraphic(); }
    void OnPointerClick(const PointerEventData& rEvent) override;

    static void DeclareFields(FieldList<Toggle>& f) {
        f.Field("isOn", &Toggle::mIsOn)
            .Field("interactable", &Toggle::interactable)
            .Field("graphic", &Toggle::graphic);
    }

private:
    void ShowGraphic();
    bool mIsOn = true;
};

}  // namespace engine
