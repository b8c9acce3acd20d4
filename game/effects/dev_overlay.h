#pragma once
/// DevOverlay: the development aids of a --dev run. It puts the frame-rate display (FPSDisplay)
/// in the screen's bottom-left corner, and the overlay key (F3) switches on and off a drawing
/// over the hotel of every trigger volume (yellow), the walkable mesh (blue) and each guest's
/// walk to where it is going (magenta). Without --dev it does nothing.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class DevOverlay : public engine::Component {
public:
    static constexpr const char* kOverlayKey = "F3";

    static void DeclareFields(engine::FieldList<DevOverlay>& f) {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Adds this frame's debug lines for the trigger volumes, the mesh and the guests' walks.
    static void DrawScene(engine::World& rWorld);

private:
    engine::Handle<engine::Node> mFpsLabel;
};
