#pragma once
// A small hotel for the money tests: the pool, the flight manager, the stack's chain
// manager and the avatar with its Backpack, plus cash piles on demand.
#include <string>

#include "engine/core/time.h"
#include "game/core/game_data.h"
#include "game/player/backpack.h"
#include "game/player/fly_manager.h"
#include "game/player/money.h"
#include "game/player/money_locker.h"
#include "game/player/player_controller.h"
#include "test_support.h"

class MoneyFixture : public GameTest {
protected:
    ~MoneyFixture() override { Backpack::refreshMoneyShow = nullptr; }

    /// The hotel's money managers and the avatar; rExtraChildren are more root children (JSON, each
    /// preceded by a comma).
    void BuildHotel(int rMaxShown = 20, const std::string& rExtraChildren = "") {
        Build(R"({"name": "Hotel", "children": [
            {"name": "Pool", "position": [0, -5, 0], "components": [{"type": "MoneyPool"}]},
            {"name": "Flights", "components": [{"type": "FlyManager"}]},
            {"name": "Stack", "components": [{"type": "DynamicManager"}]},
            {"name": "Player", "components": [{"type": "PlayerController"}], "children": [
                {"name": "Back", "position": [0, 1, -0.4], "components": [{"type": "Backpack", "mMaxAmount": )" +
              std::to_string(rMaxShown) + R"(}]}]})" + rExtraChildren + "]}");
        Frame(0.001f);  // starts everything, no fixed step yet
    }
    /// A cash pile placed from its template.
    static std::string Pile(const std::string& rName, engine::Vec3 rAt, int rOriAmount) {
        return R"(, {"prefab": "Prefabs/CashPile", "name": ")" + rName + R"(", "position": [)" +
               std::to_string(rAt.x) + ", " + std::to_string(rAt.y) + ", " + std::to_string(rAt.z) +
               R"(], "components": [{"type": "MoneyLocker", "oriAmount": )" + std::to_string(rOriAmount) +
               "}]}";
    }

    /// Exactly one fixed step (and a frame around it).
    void Step(int rCount = 1) {
        for (int i = 0; i < rCount; ++i) Frame(engine::Time::kFixedDeltaTime);
    }

    MoneyPool* Pool() { return MoneyPool::Instance(); }
    FlyManager* Flights() { return FlyManager::Instance(); }
    DynamicManager* Chain() { return DynamicManager::Instance(); }
    PlayerController* Player() { return PlayerController::Instance(); }
    Backpack* Back() { return Player()->GetBackpack(); }
    engine::Node* PlayerNode() { return Player()->GetNode(); }
    MoneyLocker* Locker(const char* rName) { return World().FindNode(rName)->GetComponent<MoneyLocker>(); }

    /// Puts rCount pool pieces onto the carried stack the way a landing piece does.
    void Carry(int rCount) {
        for (int i = 0; i < rCount; ++i) Player()->AddMoneyToBack(Pool()->GetInstance());
    }
};
