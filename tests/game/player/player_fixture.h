#pragma once
// A small hotel for the avatar's tests: the money managers, an avatar built inline (so the
// tests set its speed and pose), touch helpers that feed the raw pointer frame by frame.
#include <string>

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/player/backpack.h"
#include "game/player/character.h"
#include "game/player/money.h"
#include "game/player/player_controller.h"
#include "test_support.h"

class PlayerFixture : public GameTest {
protected:
    static constexpr float kStep = 0.02f;

    /// The money pool, the flight manager and the stack's chain.
    void BuildManagers() {
        Build(R"({"name": "Managers", "children": [
            {"name": "MoneyPool", "components": [{"type": "MoneyPool"}]},
            {"name": "FlyManager", "components": [{"type": "FlyManager"}]},
            {"name": "DynamicManager", "components": [{"type": "DynamicManager"}]}]})");
    }

    /// The avatar at rPos on the floor, turned rYaw degrees about y (0 faces +z), started (an
    /// empty frame) so that it holds its stack.
    engine::Node* BuildAvatar(engine::Vec3 rPos = {0, 0, 0}, float rYaw = 0, float rSpeed = 4) {
        engine::Node* avatar =
            Build(R"({"name": "Avatar", "layer": "Player", "position": [)" + Vec(rPos) +
                  R"(], "rotation": [0, )" + std::to_string(rYaw) + R"(, 0], "components": [
            {"type": "Rigidbody", "bodyType": "Dynamic"},
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.6, "center": [0, 0.8, 0]},
            {"type": "CapsuleCollider", "isTrigger": true, "radius": 0.45, "height": 1.6, "center": [0, 0.8, 0]},
            {"type": "Animator", "rig": "Player"},
            {"type": "Character", "moveSpeed": )" +
                  std::to_string(rSpeed) + R"(},
            {"type": "PlayerController"}],
          "children": [{"name": "Backpack", "position": [0, 0.9, -0.4], "components": [{"type": "Backpack"}]}]})");
        Frame(0.0f);
        return avatar;
    }

    static std::string Vec(engine::Vec3 v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    }

    PlayerController* Player() { return PlayerController::Instance(); }
    engine::Node* Avatar() { return Player()->GetNode(); }

    /// rCount pieces from the pool onto the avatar's back, as collected pieces arrive.
    void GivePieces(int rCount) {
        for (int i = 0; i < rCount; ++i) Player()->AddMoneyToBack(MoneyPool::Instance()->GetInstance());
    }

    // One frame each, with the pointer fed before it.
    void Press(engine::Vec2 p) {
        rt.GetInput().BeginFrame();
        rt.GetInput().Press(p);
        Frame();
    }
    void Drag(engine::Vec2 p) {
        rt.GetInput().BeginFrame();
        rt.GetInput().Move(p);
        Frame();
    }
    void Lift(engine::Vec2 p) {
        rt.GetInput().BeginFrame();
        rt.GetInput().Release(p);
        Frame();
    }
    /// rCount frames of exactly one fixed step each, the pointer left as it is.
    void Steps(int rCount) {
        for (int i = 0; i < rCount; ++i) {
            rt.GetInput().BeginFrame();
            Frame(kStep);
        }
    }
};
