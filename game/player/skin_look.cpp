/*
 * Records a body's first colours and active flags by node name, then builds each look from that
 * record. Apply restores the defaults, sets the accessories and lays the skin's colours on top, in
 * that order. Bodies that follow the worn skin compare their own version number with a shared
 * static one every frame, so one call to WornSkinChanged reaches them all.
 */
#include "game/player/skin_look.h"

#include <algorithm>
#include <functional>

#include "engine/fx/renderers.h"
#include "engine/scene/node.h"
#include "game/core/game_data.h"

ENGINE_COMPONENT(SkinLook);

namespace {

// A key found here stands for its whole list; Apply takes a key that is missing here as a node
// name.
const std::map<std::string, std::vector<std::string>>& Groups() {
    static const std::map<std::string, std::vector<std::string>> kGroups = {
        {"shirt", {"Torso", "ArmL", "ArmR"}}, {"apron", {"Apron"}},
        {"pants", {"LegL", "LegR"}},          {"shoes", {"ShoeL", "ShoeR"}},
        {"skin", {"Head", "HandL", "HandR"}}, {"cap", {"Cap", "Visor"}}};
    return kGroups;
}

// Visits a parent before its children and siblings in order, which settles which node comes first
// when two share a name.
void Walk(engine::Node* rNode, const std::function<void(engine::Node*)>& rVisit) {
    rVisit(rNode);
    for (size_t i = 0; i < rNode->ChildCount(); ++i) Walk(rNode->GetChild(i), rVisit);
}

}  // namespace

const std::vector<std::string>& SkinLook::Accessories() {
    static const std::vector<std::string> kAccessories = {
        "CapHat",   "TopHat",  "ChefHat",   "Crown",   "Cowboy", "BunnyEars", "HairShort",
        "HairLong", "HairBun", "HairSpiky", "Glasses", "Shades", "Mustache",  "Beard",
        "Bowtie",   "Tie",     "Scarf",     "Cape",    "Belt"};
    return kAccessories;
}

void SkinLook::RememberDefault() {
    // The record is taken once, before the first change; taken again later, it would store a worn
    // skin as the default.
    if (mHasDefault) return;
    mHasDefault = true;
    const auto& accessories = Accessories();
    Walk(GetNode(), [&](engine::Node* rNode) {
        // The root stays out of mParts, so Apply never recolours it or switches it off.
        if (rNode == GetNode()) return;
        const bool accessory =
            std::find(accessories.begin(), accessories.end(), rNode->Name()) != accessories.end();
        auto* mesh = rNode->GetComponent<engine::MeshRenderer>();
        if (!accessory && !mesh) return;
        // The first node of a name is the part (a hat's "Crown" is not the Crown hat).
        if (mParts.count(rNode->Name())) return;
        mParts[rNode->Name()] = Part{engine::Handle<engine::Node>(rNode),
                                     mesh ? mesh->color : engine::Color{}, rNode->ActiveSelf()};
    });
}

void SkinLook::Apply(const SkinLookData& rLook) {
    RememberDefault();
    for (auto& [name, part] : mParts) {
        if (!part.node) continue;
        // Without this reset, a part the new skin does not mention would keep the previous skin's
        // colour.
        if (auto* mesh = part.node->GetComponent<engine::MeshRenderer>()) mesh->color = part.color;
        part.node->SetActive(part.active);
    }
    for (const std::string& accessory : Accessories()) {
        auto it = mParts.find(accessory);
        if (it == mParts.end() || !it->second.node) continue;
        const bool worn = std::find(rLook.wear.begin(), rLook.wear.end(), accessory) != rLook.wear.end();
        // Accessories shown in the default look also come off unless the skin lists them.
        it->second.node->SetActive(worn);
    }
    // Keys come in the map's sorted order, capitals first: with both "Torso" and "shirt" given,
    // the torso ends in the shirt colour.
    for (const auto& [key, color] : rLook.colors) {
        auto group = Groups().find(key);
        const std::vector<std::string> names =
            group != Groups().end() ? group->second : std::vector<std::string>{key};
        for (const std::string& name : names) {
            auto it = mParts.find(name);
            if (it == mParts.end() || !it->second.node) continue;
            if (auto* mesh = it->second.node->GetComponent<engine::MeshRenderer>()) mesh->color = color;
        }
    }
}

void SkinLook::Start() {
    RememberDefault();
    if (followsWornSkin) WearSavedSkin();
}

void SkinLook::Update() {
    // mSeenVersion starts at -1 and the shared version at 0, so a body that found no source in
    // Start keeps trying here.
    if (followsWornSkin && mSeenVersion != sWornVersion) WearSavedSkin();
}

void SkinLook::WearSavedSkin() {
    if (!sLookSource) return;  // the skin list is not there yet: tried again next frame
    // Noted before the lookup, so an index the source does not know is tried once per change and
    // not every frame.
    mSeenVersion = sWornVersion;
    const int index = GameData::CurSelectSkinIndex();
    // The same index is not applied again, even after a new version.
    if (index == mAppliedSkin) return;
    const SkinLookData* look = sLookSource(index);
    // A worn skin the list does not know leaves the body as it is.
    if (!look) return;
    Apply(*look);
    mAppliedSkin = index;
}
