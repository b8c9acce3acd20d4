/*
 * Turns pointer events into the knob's place and a direction vector. Start records where the
 * container rests, a press moves it under the finger and fixes mJoystickCenter, and each drag is
 * measured from that point, so a drag relies on the press before it. ToCanvas brings press and
 * drag into the same units before they are compared.
 */
#include "game/player/joystick.h"

#include <glm/glm.hpp>

#include "engine/ui/canvas.h"

void JoyStickBase::DeclareFields(engine::FieldList<JoyStickBase>& f) {
    f.Field("background", &JoyStickBase::background)
        .Field("handle", &JoyStickBase::handle)
        .Field("handleLimit", &JoyStickBase::handleLimit);
}

void JoystickComponent::DeclareFields(engine::FieldList<JoystickComponent>& f) {
    f.Inherit<JoyStickBase>().Field("container", &JoystickComponent::container);
}

engine::Vec2 JoystickComponent::ToCanvas(engine::Vec2 rScreen) const {
    const auto* canvas = GetNode()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // A scale of zero or less cannot be divided by, so the position passes through unchanged.
    return scale > 0 ? rScreen / scale : rScreen;
}

void JoystickComponent::Start() { mContainerDefaultPosition = container->anchoredPosition; }

void JoystickComponent::OnPointerDown(const engine::PointerEventData& rEvent) {
    mJoystickCenter = ToCanvas(rEvent.position);
    container->anchoredPosition = mJoystickCenter;
    handle->anchoredPosition = {0, 0};
}

void JoystickComponent::OnDrag(const engine::PointerEventData& rEvent) {
    engine::Vec2 d = ToCanvas(rEvent.position) - mJoystickCenter;
    const float radius = background->Size().x * 0.5f;
    const float length = glm::length(d);
    if (length > radius) {
        d = length > 0.00001f ? d / length : engine::Vec2(0, 0);
    } else {
        d = radius > 0 ? d / radius : engine::Vec2(0, 0);
    }
    mInputVector = {d.x, d.y, 0};
    // With a ring 200 wide and handleLimit 1, a drag of 50 gives 0.5 and puts the knob at 50; a
    // drag of 300 gives 1 and stops it at 100.
    handle->anchoredPosition = d * background->Size().x * 0.5f * handleLimit;
}

void JoystickComponent::OnPointerUp(const engine::PointerEventData&) {
    container->anchoredPosition = mContainerDefaultPosition;
    handle->anchoredPosition = {0, 0};
    mInputVector = {0, 0, 0};
}

ENGINE_COMPONENT(JoyStickBase);
ENGINE_COMPONENT(JoystickComponent);
