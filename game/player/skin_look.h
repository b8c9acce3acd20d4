#pragma once
/// SkinLook: dresses a character's body (the node tree of Prefabs/InnkeeperLook) in a skin:
/// colours for its parts and the hats, hair and accessories it wears. It sits on the body's
/// root; the body's first look is its default, which every skin starts from.
///
/// A skin's colours are keyed by part group or by node name:
///   "shirt" Torso ArmL ArmR   "apron" Apron        "pants" LegL LegR    "shoes" ShoeL ShoeR
///   "skin"  Head HandL HandR  "cap" Cap Visor      any other key: the node of that name
/// and it wears the accessory nodes it names (CapHat, TopHat, ChefHat, Crown, Cowboy,
/// BunnyEars, HairShort, HairLong, HairBun, HairSpiky, Glasses, Shades, Mustache, Beard, Bowtie,
/// Tie, Scarf, Cape, Belt); the others are taken off.
///
/// With followsWornSkin (the innkeeper in the hotel), the body wears the saved worn skin
/// ("CurSelectSkinIndex") from its start, and again whenever the store changes it.
#include <map>
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

struct SkinLookData {
    std::map<std::string, engine::Color> colors;
    std::vector<std::string> wear;
};

class SkinLook : public engine::Component {
public:
    /// The accessory nodes a skin may put on or take off.
    static const std::vector<std::string>& Accessories();

    bool followsWornSkin = false;

    /// Dresses the body in rLook (from its default look).
    void Apply(const SkinLookData& rLook);
    /// The skin index last applied through the worn skin (-1 before).
    int AppliedSkin() const { return mAppliedSkin; }

    /// The store changed the worn skin: every body that follows it dresses again.
    static void WornSkinChanged() { ++sWornVersion; }
    /// Where the worn skin's looks come from (the store's skin list); set by the game.
    using LookSource = const SkinLookData* (*)(int rSkinIndex);
    static void SetLookSource(LookSource rSource) { sLookSource = rSource; }

    void Start() override;
    void Update() override;

    static void DeclareFields(engine::FieldList<SkinLook>& f) {
        f.Field("followsWornSkin", &SkinLook::followsWornSkin);
    }

private:
    void RememberDefault();
    void WearSavedSkin();

    struct Part {
        engine::Handle<engine::Node> node;
        engine::Color color;
        bool active = true;
    };
    bool mHasDefault = false;
    std::map<std::string, Part> mParts;  // by node name: every node with a mesh, every accessory
    int mAppliedSkin = -1;
    int mSeenVersion = -1;
    static inline int sWornVersion = 0;
    static inline LookSource sLookSource = nullptr;
};
