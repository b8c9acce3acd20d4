#pragma once
/// GuestLook: gives each guest made from the template its own clothes colour, so a crowd of
/// guests from one template does not look like one guest many times. The colours step round
/// the colour wheel by the golden angle (no draw from the game's random source).
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/fx/renderers.h"
#include "engine/scene/component.h"

class GuestLook : public engine::Component {
public:
    /// The renderers that wear the colour (shirt, sleeves).
    std::vector<engine::Handle<engine::MeshRenderer>> clothes;
    float saturation = 0.55f;
    float value = 0.92f;

    void Awake() override;
    static void DeclareFields(engine::FieldList<GuestLook>& f);

private:
    static inline int sDressed = 0;  // guests dressed so far
};
