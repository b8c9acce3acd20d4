#pragma once
/// handanimations: the hand's gesture tester. Each frame the first key pressed, in the order of
/// kGestureKeys (Q, W, E, ... then S, D, ... Z), fires its gesture's trigger on the hand's
/// animator; any other key pressed in the same frame is ignored. The hand's rig (HandRig)
/// turns the trigger into the pose. The tutorial hand fires the same triggers itself.
#include <array>
#include <string_view>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class handanimations : public engine::Component {
public:
    /// Key and trigger, in the order they are tested.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kGestureKeys{{
        {"Q", "Idle"},         {"W", "Point"},          {"E", "GrabLarge"},  {"R", "GrabSmall"},
        {"T", "GrabStickUp"},  {"Y", "GrabStickFront"}, {"U", "ThumbUp"},    {"I", "Fist"},
        {"O", "Gun"},          {"P", "GunShoot"},       {"A", "PushButton"}, {"S", "Spread"},
        {"D", "MiddleFinger"}, {"F", "Peace"},          {"G", "OK"},         {"H", "Phone"},
        {"J", "Rock"},         {"K", "Natural"},        {"L", "Number3"},    {"Z", "Number4"},
    }};

    engine::Handle<engine::Animator> anim;
    int Idle = engine::Animator::StringToHash("Idle");
    int Point = engine::Animator::StringToHash("Point");
    int GrabLarge = engine::Animator::StringToHash("GrabLarge");
    int GrabSmall = engine::Animator::StringToHash("GrabSmall");
    int GrabStickUp = engine::Animator::StringToHash("GrabStickUp");
    int GrabStickFront = engine::Animator::StringToHash("GrabStickFront");
    int ThumbUp = engine::Animator::StringToHash("ThumbUp");
    int Fist = engine::Animator::StringToHash("Fist");
    int Gun = engine::Animator::StringToHash("Gun");
    int GunShoot = engine::Animator::StringToHash("GunShoot");
    int PushButton = engine::Animator::StringToHash("PushButton");
    int Spread = engine::Animator::StringToHash("Spread");
    int MiddleFinger = engine::Animator::StringToHash("MiddleFinger");
    int Peace = engine::Animator::StringToHash("Peace");
    int OK = engine::Animator::StringToHash("OK");
    int Phone = engine::Animator::StringToHash("Phone");
    int Rock = engine::Animator::StringToHash("Rock");
    int Natural = engine::Animator::StringToHash("Natural");
    int Number3 = engine::Animator::StringToHash("Number3");
    int Number4 = engine::Animator::StringToHash("Number4");

    static void DeclareFields(engine::FieldList<handanimations>& f) {}

    void Start() override;
    void Update() override;
};
