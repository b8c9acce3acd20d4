#pragma once
/// Door: opens when the player or a guest walks into its trigger volume (bodies on the layers
/// "Player" and "Guest"; anything else passes unnoticed). Opening fires the trigger "OpenDoor"
/// on the door's animator; the animation closes it again by itself. The kind decides only
/// how the leaves move: push doors swing on their hinges, slide doors slide aside (the
/// animator's "Slide"). A single door has one leaf ("Leaf"), a double door two ("LeafL",
/// "LeafR").
#include "engine/content/field_codec.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

enum class EDoorType { SinglePush = 0, SingleSlide = 1, DoublePush = 2, DoubleSlide = 3 };

ENGINE_ENUM_NAMES(EDoorType, {EDoorType::SinglePush, "SinglePush"}, {EDoorType::SingleSlide, "SingleSlide"},
                  {EDoorType::DoublePush, "DoublePush"}, {EDoorType::DoubleSlide, "DoubleSlide"});

class Door : public engine::Component {
public:
    static constexpr const char* kOpenTrigger = "OpenDoor";

    EDoorType doorType = EDoorType::SinglePush;

    void OnTriggerEnter(engine::Collider* rOther) override;

    static bool IsSlide(EDoorType rType) {
        return rType == EDoorType::SingleSlide || rType == EDoorType::DoubleSlide;
    }
    static void DeclareFields(engine::FieldList<Door>& f) { f.Field("doorType", &Door::doorType); }

private:
    void Open();

    engine::Handle<engine::Animator> mAnimator;
};
