#pragma once
/// AutoRotate: spins its node without end (a ceiling fan, a revolving sign) at rotateSpeed
/// degrees a second, the other way round from the axis' positive sense.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

enum class ERotateAxis { Up = 0, Right = 1, Forward = 2 };

ENGINE_ENUM_NAMES(ERotateAxis, {ERotateAxis::Up, "Up"}, {ERotateAxis::Right, "Right"},
                  {ERotateAxis::Forward, "Forward"});

class AutoRotate : public engine::Component {
public:
    float rotateSpeed = 1.0f;
    ERotateAxis axis = ERotateAxis::Forward;

    static void DeclareFields(engine::FieldList<AutoRotate>& f) {
        f.Field("rotateSpeed", &AutoRotate::rotateSpeed).Field("axis", &AutoRotate::axis);
    }

    /// Takes the node's world up, right or forward and turns the node by −rotateSpeed × frame
    /// time degrees about that vector read in the node's own frame.
    void Update() override;
};
