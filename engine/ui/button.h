#pragma once
/// Button: calls onClick when tapped. While held it shrinks its node to pressScale of its
/// scale (press feedback) and springs back on release; a scale changed meanwhile (a tween)
/// is left alone. A button that is not interactable ignores the pointer but still blocks it.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    float pressScale = 0.92f;
    UiEvent<> onClick;

    /// Invokes onClick as a tap would (nothing when not interactable or inactive).
    void Click();
    bool IsPressed() const { return mPressed; }

    void OnPointerDown(const PointerEventData& rEvent) override;
    void OnPointerUp(const PointerEventData& rEvent) override;
    void OnPointerClick(const PointerEventData& rEvent) override;
    void OnDisable() override { Release(); }

    static void DeclareFields(FieldList<Button>& f) {
        f.Field("interactable", &Button::interactable).Field("pressScale", &Button::pressScale);
    }

private:
    void Release();
    bool mPressed = false;
    Vec3 mRestScale{1, 1, 1};
    Vec3 mPressedScale{1, 1, 1};
};

}  // namespace engine
