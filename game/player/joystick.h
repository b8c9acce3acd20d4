#pragma once
/// The on-screen joystick of the gaming panel: placed where the finger touches down, its knob
/// follows the drag clamped to the ring, and it goes back to rest on release. It only shows
/// the steering: the avatar itself reads the raw pointer.
///   JoyStickBase       the ring, the knob and the input vector; pointer handlers do nothing
///   JoystickComponent  moves the container to the touch and the knob with the drag
/// Positions are taken in canvas units (screen pixels divided by the canvas scale), so the
/// container, anchored at the canvas's bottom-left, sits exactly under the finger.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

class JoyStickBase : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    /// The ring: its width sets the joystick's radius (half of it).
    engine::Handle<engine::RectTransform> background;
    /// The knob, placed relative to the ring's centre.
    engine::Handle<engine::RectTransform> handle;
    /// How far the knob travels, relative to the radius.
    float handleLimit = 1.0f;

    /// x and y in −1..1, magnitude at most 1; z is always 0.
    engine::Vec3 InputVector() const { return mInputVector; }

    void OnDrag(const engine::PointerEventData&) override {}
    void OnPointerUp(const engine::PointerEventData&) override {}
    void OnPointerDown(const engine::PointerEventData&) override {}

    static void DeclareFields(engine::FieldList<JoyStickBase>& f);

protected:
    engine::Vec3 mInputVector{0, 0, 0};
};

class JoystickComponent : public JoyStickBase {
public:
    /// The node holding ring and knob, moved to the touch.
    engine::Handle<engine::RectTransform> container;

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& rEvent) override;
    void OnDrag(const engine::PointerEventData& rEvent) override;
    void OnPointerUp(const engine::PointerEventData& rEvent) override;

    static void DeclareFields(engine::FieldList<JoystickComponent>& f);

private:
    /// A screen position in canvas units.
    engine::Vec2 ToCanvas(engine::Vec2 rScreen) const;

    engine::Vec2 mJoystickCenter{0, 0};
    engine::Vec2 mContainerDefaultPosition{0, 0};
};
