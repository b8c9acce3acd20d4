#pragma once
/// GuestLook: gives each guest made from the template a look of its own, so a crowd from one
/// template does not look like one guest many times: a height and a build (slim, average,
/// round), a skin tone, a hair style and colour, a shirt colour and trousers. The n-th guest
/// dressed takes each trait from its own turn of n (the shirts step round the colour wheel by
/// the golden angle), so neighbours in a line differ in most of them; no draw is taken from
/// the game's random source.
///
/// Every part is optional: a template that names no hair styles keeps its one hair, and so on.
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/fx/renderers.h"
#include "engine/scene/component.h"

class GuestLook : public engine::Component {
public:
    /// The renderers that wear the shirt colour (shirt, sleeves).
    std::vector<engine::Handle<engine::MeshRenderer>> clothes;
    /// The renderers that wear the trousers' colour.
    std::vector<engine::Handle<engine::MeshRenderer>> trousers;
    /// The renderers of the skin (head, hands).
    std::vector<engine::Handle<engine::MeshRenderer>> skin;
    /// The body whose width the build changes, and the arms it moves out or in with it.
    engine::Handle<engine::MeshRenderer> body;
    std::vector<engine::Handle<engine::Node>> arms;
    /// The hair styles: each a node whose renderers below it wear the hair colour; one is
    /// shown, the others hidden (a bald style is an empty node).
    std::vector<engine::Handle<engine::Node>> hairStyles;
    float saturation = 0.55f;
    float value = 0.92f;

    void Awake() override;
    static void DeclareFields(engine::FieldList<GuestLook>& f);

    /// The look of the rIndex-th guest dressed (for tests and the look's own Awake).
    struct Traits {
        float height;
        float build;  ///< the body's width and depth, times
        int skin, hair, hairColour, trousers;
        float shirtHue;
    };
    static Traits TraitsOf(int rIndex, int rHairStyles);
    static const std::vector<engine::Color>& SkinTones();
    static const std::vector<engine::Color>& HairColours();
    static const std::vector<engine::Color>& TrouserColours();

private:
    static inline int sDressed = 0;  // guests dressed so far
};
