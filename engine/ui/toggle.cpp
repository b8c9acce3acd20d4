/*
 * Flips a flag on click and shows or hides a node to match, before listeners hear of it.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool rOn) {
    if (rOn == mIsOn) return;
    SetIsOnWithoutNotify(rOn);
    onValueChanged.Invoke(mIsOn);
}

// Repeating the current value still brings the graphic into line.
void Toggle::SetIsOnWithoutNotify(bool rOn) {
    mIsOn = rOn;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& rEvent) {
    if (interactable) SetIsOn(!mIsOn);
}

void Toggle::ShowGraphic() {
    if (Node* g = graphic.Get(); g && g->ActiveSelf() != mIsOn) g->SetActive(mIsOn);
}

ENGINE_COMPONENT(Toggle);

}  // namespace engine
