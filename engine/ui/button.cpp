/*
 * Shrinks the node on press and restores it on release or disable; pointer clicks and direct calls
 * both reach onClick through Click.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& rEvent) {
    // A second press while held would record the shrunken scale as the rest scale.
    if (!interactable || mPressed) return;
    mPressed = true;
    mRestScale = GetNode()->LocalScale();
    mPressedScale = mRestScale * pressScale;
    GetNode()->SetLocalScale(mPressedScale);
}

void Button::OnPointerUp(const PointerEventData& rEvent) {
    Release();
}

void Button::OnPointerClick(const PointerEventData& rEvent) {
    Click();
}

void Button::Release() {
    if (!mPressed) return;
    mPressed = false;
    // A tween that took the scale over meanwhile keeps it.
    if (GetNode()->LocalScale() == mPressedScale) GetNode()->SetLocalScale(mRestScale);
}

ENGINE_COMPONENT(Button);

}  // namespace engine
