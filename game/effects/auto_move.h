#pragma once
/// AutoMove: moves its first child back and forth between two nodes (a cart along an aisle,
/// a float across the pool) at moveSpeed world units a second, turning when within 0.1 of
/// the end it heads for.
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class AutoMove : public engine::Component {
public:
    static constexpr float kTurnDistance = 0.1f;

    engine::Handle<engine::Node> oriPos;
    engine::Handle<engine::Node> desPos;
    float moveSpeed = 1.0f;

    static void DeclareFields(engine::FieldList<AutoMove>& f) {
        f.Field("oriPos", &AutoMove::oriPos)
            .Field("desPos", &AutoMove::desPos)
            .Field("moveSpeed", &AutoMove::moveSpeed);
    }

    void Start() override;
    void Update() override;
    bool MovingToDes() const { return mMoveToDes; }
    engine::Node* Target() const { return mTarget.Get(); }

private:
    bool mMoveToDes = true;
    engine::Handle<engine::Node> mTarget;
    engine::Vec3 mDir{0, 0, 0};
};
