#pragma once
/// Slider: a value between min and max, set by pressing or dragging along its rectangle
/// (left to right). fillRect's right anchor and handleRect's anchors follow the value.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float Value() const { return mValue; }
    /// Clamps (and rounds for wholeNumbers); onValueChanged runs when the value changes.
    void SetValue(float rValue);
    void SetValueWithoutNotify(float rValue);
    /// The value as 0..1 between min and max.
    float NormalizedValue() const;
    void SetNormalizedValue(float rNormalized);

    void Awake() override;
    void OnPointerDown(const PointerEventData& rEvent) override;
    void OnDrag(const PointerEventData& rEvent) override;

    static void DeclareFields(FieldList<Slider>& f) {
        f.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("interactable", &Slider::interactable)
            .Field("value", &Slider::mValue)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect);
    }

private:
    float Constrain(float rValue) const;
    void SetFromPointer(Vec2 rScreen);
    void UpdateVisuals();
    float mValue = 0.0f;
};

}  // namespace engine
