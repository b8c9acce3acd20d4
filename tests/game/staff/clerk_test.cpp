// Clerks: the stamina countdown and lazing, the slap test (only a lazing clerk, only the
// player's body, once per laze), and the timed end of the lazing pose and of the hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/fx/renderers.h"
#include "game/player/character.h"
#include "game/staff/clerk.h"
#include "test_support.h"

namespace {

using engine::Vec3;

class ClerkTest : public GameTest {
protected:
    static constexpr Vec3 kAway{8, 0, 0};

    /// A clerk from its template at the origin, started (no fixed step yet).
    Clerk* BuildClerk(const std::string& rClerkFields = "") {
        engine::Node* n =
            Build(R"({"prefab": "Prefabs/Clerk", "name": "Clerk", "components": [{"type": "Clerk")" +
                  rClerkFields + "}]}");
        Frame(0.001f);
        return n->GetComponent<Clerk>();
    }
    /// A body with a character on rLayer, standing away from the clerk.
    engine::Node* BuildBody(const char* rLayer = "Player") {
        return Build(std::string(R"({"name": "Body", "layer": ")") + rLayer +
                     R"(", "position": [8, 0, 0], "components": [
            {"type": "Rigidbody", "bodyType": "Dynamic"},
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.6, "center": [0, 0.8, 0]},
            {"type": "CapsuleCollider", "isTrigger": true, "radius": 0.5, "height": 1.6, "center": [0, 0.8, 0]},
            {"type": "Animator", "rig": "Player"}, {"type": "Character"}]})");
    }
    void Step(int rCount = 1) {
        for (int i = 0; i < rCount; ++i) Frame(engine::Time::kFixedDeltaTime);
    }
    /// Walks rBody into the clerk (on the next step) and back out of it.
    void Touch(engine::Node* rBody) {
        rBody->SetPosition({0.2f, 0, 0});
        Step();
    }
    void Leave(engine::Node* rBody) {
        rBody->SetPosition(kAway);
        Step();
    }
    /// Steps a countdown from rStamina takes to fall strictly below zero.
    static int StepsToLaze(float rStamina) {
        float t = rStamina;
        int n = 0;
        do {
            t -= engine::Time::kFixedDeltaTime;
            ++n;
        } while (!(t < 0));
        return n;
    }
    static engine::Animator* Anim(const Clerk* rClerk) { return rClerk->GetComponent<engine::Animator>(); }
    /// A clerk of level 0 that has just started lazing.
    Clerk* LazingClerk() {
        Clerk* clerk = BuildClerk(R"(, "level": 0)");
        Step(StepsToLaze(clerk->Stamina()));
        return clerk;
    }
};

TEST_F(ClerkTest, LazesOnTheFirstStepPastItsStaminaOfLevelTimesThreePlusTwentySeven) {
    struct Case {
        int level;
        float stamina;
    };
    for (const Case& c : {Case{1, 30}, Case{0, 27}, Case{2, 33}}) {
        SCOPED_TRACE(c.level);
        World().UnloadScene();
        Clerk* clerk = BuildClerk(R"(, "level": )" + std::to_string(c.level));
        EXPECT_EQ(clerk->Stamina(), c.stamina);
        const int steps = StepsToLaze(c.stamina);
        Step(steps - 1);
        EXPECT_EQ(clerk->curWorkState, EWorkState::Normal);
        EXPECT_FALSE(Anim(clerk)->GetBool("Laze"));
        EXPECT_FALSE(clerk->lazeEffect->IsPlaying());
        Step();
        EXPECT_EQ(clerk->curWorkState, EWorkState::Laze);
        EXPECT_TRUE(Anim(clerk)->GetBool("Laze"));
        EXPECT_TRUE(clerk->lazeEffect->IsPlaying());
        Step(100);  // the countdown runs on below zero; the clerk just goes on lazing
        EXPECT_EQ(clerk->curWorkState, EWorkState::Laze);
        EXPECT_LT(clerk->RemainingWorkTime(), -1.9f);
    }
}

TEST_F(ClerkTest, AClerkThatCannotLazeWorksOnForEver) {
    Clerk* clerk = BuildClerk(R"(, "canLazy": false)");
    Step(StepsToLaze(clerk->Stamina()) + 2000);
    EXPECT_EQ(clerk->curWorkState, EWorkState::Normal);
    EXPECT_FALSE(Anim(clerk)->GetBool("Laze"));
}

TEST_F(ClerkTest, TouchingAWorkingClerkDoesNothing) {
    Clerk* clerk = BuildClerk();
    engine::Node* body = BuildBody();
    Step(50);
    Touch(body);
    EXPECT_EQ(body->GetComponent<engine::Animator>()->TriggerCount("Hit"), 0);
    EXPECT_EQ(clerk->palm->TriggerCount("Slap"), 0);
    EXPECT_FALSE(clerk->palm->GetNode()->ActiveSelf());
    EXPECT_NEAR(clerk->RemainingWorkTime(), clerk->Stamina() - 51 * engine::Time::kFixedDeltaTime, 1e-4);
}

TEST_F(ClerkTest, OnlyThePlayersBodySlapsALazingClerk) {
    Clerk* clerk = LazingClerk();
    engine::Node* guest = BuildBody("Guest");
    Touch(guest);
    EXPECT_EQ(clerk->curWorkState, EWorkState::Laze);
    EXPECT_EQ(guest->GetComponent<engine::Animator>()->TriggerCount("Hit"), 0);
    EXPECT_FALSE(clerk->palm->GetNode()->ActiveSelf());
}

TEST_F(ClerkTest, SlapWakesTheClerkAtOnceOnceAndThePoseAndTheHandEndInTime) {
    Clerk* clerk = LazingClerk();
    engine::Node* body = BuildBody();
    engine::Node* hand = clerk->palm->GetNode();
    clerk->GetNode()->SetEulerAngles({0, 120, 0});  // the hand's turn is in the world, not the clerk's

    Touch(body);  // both of the body's colliders enter: the second finds the clerk awake
    EXPECT_EQ(clerk->curWorkState, EWorkState::Normal);
    EXPECT_EQ(clerk->RemainingWorkTime(), clerk->Stamina());
    EXPECT_EQ(body->GetComponent<engine::Animator>()->TriggerCount("Hit"), 1);
    EXPECT_EQ(clerk->palm->TriggerCount("Slap"), 1);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_LT(engine::AngleBetween(hand->Rotation(), engine::EulerDegrees({0, -45, 0})), 0.01f);
    EXPECT_TRUE(Anim(clerk)->GetBool("Laze"));  // the lazing pose lasts a moment longer

    Leave(body);
    Touch(body);  // a second touch in quick succession
    EXPECT_EQ(body->GetComponent<engine::Animator>()->TriggerCount("Hit"), 1);
    EXPECT_EQ(clerk->palm->TriggerCount("Slap"), 1);

    Run(0.2);                                      // 0.24 s after the slap
    EXPECT_EQ(hand->LocalScale(), Vec3(1, 1, 1));  // grown in 0.05 s
    EXPECT_TRUE(Anim(clerk)->GetBool("Laze"));
    EXPECT_FALSE(clerk->beHitEffect->IsPlaying());
    Run(0.1);
    EXPECT_FALSE(Anim(clerk)->GetBool("Laze"));
    EXPECT_FALSE(clerk->lazeEffect->IsPlaying());
    EXPECT_TRUE(clerk->beHitEffect->IsPlaying());
    EXPECT_TRUE(hand->ActiveSelf());
    Run(0.3);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(hand->LocalScale(), Vec3(0, 0, 0));

    // A full working period started at the slap: 33 steps of it are gone now.
    Leave(body);
    Step(StepsToLaze(clerk->Stamina()) - 33 - 2);
    EXPECT_EQ(clerk->curWorkState, EWorkState::Normal);
}

}  // namespace
