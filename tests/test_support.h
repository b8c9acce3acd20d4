#pragma once
// Shared test fixture: a current runtime with an in-memory store and the game's assets,
// plus a loop to run frames on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/app/scene_manager.h"
#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "engine/store/store.h"

class GameTest : public ::testing::Test {
protected:
    GameTest() : rt(INNKEEP_ASSETS_DIR), loop(rt) {
        rt.SetStore(&store);
        rt.GetRandom().Seed(7);
        engine::log::ClearTail();
    }
    engine::World& World() { return rt.GetWorld(); }
    /// Builds a node tree from JSON text into the scene (all Awakes done on return).
    engine::Node* Build(const std::string& rJson, engine::Node* rParent = nullptr) {
        return engine::BuildNodeJson(rt.GetWorld(), rt.GetResources(), nlohmann::json::parse(rJson), "<test>",
                                     rParent);
    }
    /// Runs whole frames for rSeconds of game time at 120 frames a second.
    void Run(double rSeconds) { loop.RunFor(rSeconds); }
    void Frame(float rDt = 1.0f / 120.0f) { loop.Frame(rDt); }
    /// Exactly one fixed step per frame.
    void Step(int rCount = 1) {
        for (int i = 0; i < rCount; ++i) Frame(engine::Time::kFixedDeltaTime);
    }
    /// Steps until rDone holds, at most rMaxSteps; true when it held.
    bool StepUntil(const std::function<bool()>& rDone, int rMaxSteps = 50 * 30) {
        for (int i = 0; i < rMaxSteps; ++i) {
            if (rDone()) return true;
            Step();
        }
        return rDone();
    }
    /// Fixed steps until a timer counted up by the step length is strictly past rSeconds.
    static int StepsPast(float rSeconds) {
        float t = 0;
        int n = 0;
        while (!(t > rSeconds)) {
            t += engine::Time::kFixedDeltaTime;
            ++n;
        }
        return n;
    }
    /// A position as a JSON array, for node texts.
    static std::string At(engine::Vec3 rAt) {
        return "[" + std::to_string(rAt.x) + ", " + std::to_string(rAt.y) + ", " + std::to_string(rAt.z) +
               "]";
    }
    bool LogHas(const std::string& rText) const {
        for (auto& l : engine::log::Tail())
            if (l.find(rText) != std::string::npos) return true;
        return false;
    }

    engine::MemoryStore store;
    engine::Runtime rt;
    engine::Loop loop;
};
