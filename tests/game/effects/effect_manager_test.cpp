/*
 * Checks the life of effect copies in EffectManager and of objects in ObjectsPool. A pooled effect
 * is taken from the idle copies of its kind, or created if there are none, and goes back by itself
 * when its lifetime ends; a throw-away effect is destroyed at that point. ObjectsPool has no timer
 * and gets an object back only when it is handed over. The tests move time on frame by frame and
 * compare object identity with the idle and created counts.
 */
#include <gtest/gtest.h>

#include "engine/fx/renderers.h"
#include "game/effects/effect_manager.h"
#include "game/effects/objects_pool.h"
#include "test_support.h"

namespace {

class EffectManagerTest : public GameTest {
protected:
    // A template's place in the list decides its kind: the balloon is kind 0 and the rainbow kind
    // 1, so the order of the two prefabs matters.
    EffectManager* MakeManager(float rLifetime = 1.0f) {
        engine::Node* node = Build(R"({ "name": "Effects", "components": [ { "type": "EffectManager",
            "particleEffectLifetime": )" +
                                   std::to_string(rLifetime) + R"(,
            "particleEffectPrefabs": ["Prefabs/BalloonExplode", "Prefabs/WinRainbow"] } ] })");
        // Gives the manager a frame to start before a test asks it for an effect.
        Frame();
        return node->GetComponent<EffectManager>();
    }
    static const engine::Quat kNoTurn;
};
// The scalar part comes first, so this is the identity rotation.
const engine::Quat EffectManagerTest::kNoTurn{1, 0, 0, 0};

TEST_F(EffectManagerTest, PooledRainbowsAreMadeTwiceThenReusedOldestFirstAtTheNewPlaces) {
    EffectManager* fx = MakeManager(1.0f);
    engine::ParticleEffect* a = fx->PlayEffectByPool(EffectType::WinRainbow, {1, 0, 0}, kNoTurn);
    Frame();
    engine::ParticleEffect* b = fx->PlayEffectByPool(EffectType::WinRainbow, {2, 0, 0}, kNoTurn);
    // The first copy is still playing, so the second request must create one and not take the
    // first away.
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(fx->CreatedCount(EffectType::WinRainbow), 2);
    EXPECT_EQ(fx->IdleCount(EffectType::WinRainbow), 0u);

    // Longer than the lifetime of 1 s by enough to cover the second copy, which began a frame
    // later.
    Run(1.1);
    EXPECT_EQ(fx->IdleCount(EffectType::WinRainbow), 2u);
    EXPECT_FALSE(a->GetNode()->ActiveSelf());
    // An idle copy hangs under the manager again, inactive, so it is neither drawn nor left at its
    // last place in the scene.
    EXPECT_EQ(a->GetNode()->Parent(), fx->GetNode());
    EXPECT_EQ(fx->IdleCount(EffectType::BalloonExplode), 0u);

    engine::ParticleEffect* c = fx->PlayEffectByPool(EffectType::WinRainbow, {5, 0, 5}, kNoTurn);
    engine::ParticleEffect* d = fx->PlayEffectByPool(EffectType::WinRainbow, {-5, 0, 5}, kNoTurn);
    // The idle copies form a queue: the one that came back first goes out first, so a then b.
    EXPECT_EQ(c, a);
    EXPECT_EQ(d, b);
    EXPECT_EQ(fx->CreatedCount(EffectType::WinRainbow), 2);
    EXPECT_TRUE(c->GetNode()->ActiveInHierarchy());
    EXPECT_NEAR(glm::distance(c->GetNode()->Position(), engine::Vec3(5, 0, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(d->GetNode()->Position(), engine::Vec3(-5, 0, 5)), 0.0f, 1e-4f);
    // Taking a copy out of its pool plays it from the start again.
    EXPECT_TRUE(c->IsPlaying());
    // A start time equal to the current time shows a fresh run and not the rest of the old one.
    EXPECT_NEAR(c->StartTime(), rt.GetTime().time, 1e-9);
}

TEST_F(EffectManagerTest, AThrowAwayBurstIsGoneAfterItsLifetimeAndNeverQueued) {
    EffectManager* fx = MakeManager(0.5f);
    // The handle can be tested after the effect is destroyed, which a raw pointer would not allow.
    engine::Handle<engine::ParticleEffect> burst =
        fx->PlayEffect(EffectType::BalloonExplode, {0, 1, 0}, kNoTurn);
    ASSERT_TRUE(burst);
    EXPECT_TRUE(burst->IsPlaying());
    // The lifetime is 0.5 s, so the burst is alive at 0.4 s and gone at 0.6 s.
    Run(0.4);
    EXPECT_TRUE(burst);
    Run(0.2);
    EXPECT_FALSE(burst);
    EXPECT_EQ(fx->IdleCount(EffectType::BalloonExplode), 0u);
    // The created count includes throw-away copies, and it does not fall when one is destroyed.
    EXPECT_EQ(fx->CreatedCount(EffectType::BalloonExplode), 1);
}

TEST_F(EffectManagerTest, AKindWithoutTemplateIsTheCallersErrorAndSaysSo) {
    // With a single template only kind 0 is covered, so asking for the rainbow, kind 1, has to
    // fail.
    engine::Node* node = Build(R"({ "name": "Effects", "components": [ { "type": "EffectManager",
        "particleEffectPrefabs": ["Prefabs/BalloonExplode"] } ] })");
    Frame();
    auto* fx = node->GetComponent<EffectManager>();
    // Caught by hand so that the message can be read: it must name the missing kind.
    try {
        fx->PlayEffectByPool(EffectType::WinRainbow, {0, 0, 0}, kNoTurn);
        FAIL() << "expected an EffectError";
    } catch (const EffectError& e) {
        EXPECT_NE(std::string(e.what()).find("no template for effect kind 1"), std::string::npos) << e.what();
    }
}

TEST_F(EffectManagerTest, TheTemplatesAreRealEffects) {
    EffectManager* fx = MakeManager();
    engine::ParticleEffect* burst = fx->PlayEffectByPool(EffectType::BalloonExplode, {0, 0, 0}, kNoTurn);
    engine::ParticleEffect* rainbow = fx->PlayEffectByPool(EffectType::WinRainbow, {0, 0, 0}, kNoTurn);
    // A burst of many colours flying out in every direction; a rainbow of seven bands on arcs.
    EXPECT_EQ(burst->shape, engine::ParticleShape::Sphere);
    EXPECT_GE(burst->palette.size(), 4u);
    int bands = 0;
    // The bands are separate effects in the rainbow's tree, so they are counted by arc shape;
    // other effects in it do not matter.
    for (auto* p : rainbow->GetNode()->GetComponentsInChildren<engine::ParticleEffect>())
        if (p->shape == engine::ParticleShape::Arc) ++bands;
    EXPECT_EQ(bands, 7);
}

TEST_F(GameTest, ObjectsPoolHandsBackTheObjectItTookBackActiveAgain) {
    engine::Node* poolNode = Build(R"({ "name": "Pool", "position": [3, 0, 0],
        "components": [ { "type": "ObjectsPool", "mPrefab": "Prefabs/BalloonExplode" } ] })");
    auto* pool = poolNode->GetComponent<ObjectsPool>();
    engine::Node* first = pool->GetInstance();
    ASSERT_NE(first, nullptr);
    // The pool node stands at x = 3, so going back under it must keep the world position. Keeping
    // the local one instead would move the object to x = 10.
    first->SetPosition({7, 1, 2});
    pool->RecoveryInstance(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), poolNode);
    EXPECT_NEAR(glm::distance(first->Position(), engine::Vec3(7, 1, 2)), 0.0f, 1e-4f);
    EXPECT_EQ(pool->IdleCount(), 1u);

    EXPECT_EQ(pool->GetInstance(), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(pool->IdleCount(), 0u);
    // The only returned object is out again, so the pool has to make a new one.
    engine::Node* second = pool->GetInstance();
    EXPECT_NE(second, first);
}

}  // namespace
