#pragma once
/// TutorialHand: on a fresh save, the cartoon hand (Prefabs/Hand) shows a new player the first
/// minute of play, one step at a time, each shown once:
///   Drag        slides beside the avatar the way a finger drags, until the avatar walks
///   Pile        points ("Point") at the cash pile the guide chose, until money is carried
///   Pad         points at the pad the carried money pays, until the first desk is bought
///   WorkCircle  presses ("PushButton") on the desk's work circle, until the avatar works it
/// Buying the first desk marks the save ("TutorialHandDone" = 1): the hand never shows again
/// on it (a save that already owns a desk never sees it either). It shows only during play.
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "game/core/singleton_mono.h"

enum class ETutorialStep { Drag = 0, Pile = 1, Pad = 2, WorkCircle = 3, Done = 4 };

class TutorialHand : public Singleton_Mono<TutorialHand> {
public:
    static constexpr const char* kDoneKey = "TutorialHandDone";
    static constexpr const char* kHandPrefab = "Prefabs/Hand";
    /// The avatar must walk this far for the drag to be learnt.
    static constexpr float kDragLearnt = 1.0f;

    static void DeclareFields(engine::FieldList<TutorialHand>& f) {
        f.Inherit<Singleton_Mono<TutorialHand>>().LoadsTemplates(
            [] { return std::vector<std::string>{kHandPrefab}; });
    }

    void Start() override;
    void LateUpdate() override;

    ETutorialStep Step() const { return mStep; }
    /// The hand shows now.
    bool HandShown() const;
    engine::Node* Hand() const { return mHand.Get(); }
    /// The gesture the hand makes now ("Point", "PushButton").
    const std::string& Gesture() const { return mGesture; }

private:
    void Advance();
    void ShowAt(engine::Vec3 rWorld, const char* rGesture, float rLift);
    void SetGesture(const char* rGesture);

    ETutorialStep mStep = ETutorialStep::Done;
    engine::Handle<engine::Node> mHand;
    std::string mGesture;
    engine::Vec3 mDragStart{0, 0, 0};
    bool mDragStartSet = false;
    bool mStartChecked = false;
};
