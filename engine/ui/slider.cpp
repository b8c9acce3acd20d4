/*
 * Keeps a value within its limits and moves the fill and handle anchors to match. Pointer input
 * becomes a 0..1 fraction of the width, then a value through SetValue, which notifies listeners
 * after the visuals are updated.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrain(float rValue) const {
    // Limits may be given in reverse, but std::clamp needs them ordered.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::clamp(rValue, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float rValue) {
    float v = Constrain(rValue);
    if (v == mValue) return;
    SetValueWithoutNotify(v);
    onValueChanged.Invoke(mValue);
}

void Slider::SetValueWithoutNotify(float rValue) {
    mValue = Constrain(rValue);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Reversed limits work too: from 10 to 0, a value of 2.5 gives 0.75.
    return std::clamp((mValue - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float rNormalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(rNormalized, 0.0f, 1.0f));
}

void Slider::Awake() {
    // The field list writes mValue directly, so it is constrained and shown here, without an
    // event.
    SetValueWithoutNotify(mValue);
}

void Slider::OnPointerDown(const PointerEventData& rEvent) {
    if (interactable) SetFromPointer(rEvent.position);
}

void Slider::OnDrag(const PointerEventData& rEvent) {
    if (interactable) SetFromPointer(rEvent.position);
}

void Slider::SetFromPointer(Vec2 rScreen) {
    Rect r = ComputeUiSpace(GetNode()).ScreenRect();
    if (r.Width() <= 0) return;
    // On a rectangle from 200 to 600, x 300 gives 0.25.
    SetNormalizedValue((rScreen.x - r.min.x) / r.Width());
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = n;
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

ENGINE_COMPONENT(Slider);

}  // namespace engine
