#pragma once
/// CameraFollow: keeps the camera at the offset it had from its target (the avatar) when
/// the scene started. Two ways to follow, chosen in the scene:
///   Snap  every frame the camera is put exactly at the offset;
///   Ease  after every frame it covers 30 % of the remaining way (frame-rate dependent).
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

enum class ECameraFollowMode { Snap = 0, Ease = 1 };

ENGINE_ENUM_NAMES(ECameraFollowMode, {ECameraFollowMode::Snap, "Snap"}, {ECameraFollowMode::Ease, "Ease"});

class CameraFollow : public engine::Component {
public:
    static constexpr float kEaseStep = 0.3f;

    /// The node followed.
    engine::Handle<engine::Node> Target;
    ECameraFollowMode mode = ECameraFollowMode::Snap;

    engine::Vec3 Offset() const { return mOffsetVec3; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void DeclareFields(engine::FieldList<CameraFollow>& f) {
        f.Field("Target", &CameraFollow::Target).Field("mode", &CameraFollow::mode);
    }

private:
    /// Target position minus camera position, measured on start.
    engine::Vec3 mOffsetVec3{0, 0, 0};
};
