#pragma once
// A test's own engine: manual clock at 60 frames per second starting well above 0, seeded random
// sources, captured log; its scenes end at TearDown.

#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kClockStart = 1000.0;

    EngineTest() {
        engine.SetClockStart(kClockStart);
        engine::Random::SeedAll(12345);
    }

    // The scenes end here, while the test's own members (content, fakes, counters) still live: their nodes may
    // read them on the way out. A fixture that overrides TearDown calls this one last.
    void TearDown() override {
        for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()}) {
            while (scene->RootCount() > 0) engine::DestroyImmediate(scene->Root(scene->RootCount() - 1));
        }
    }

    void Frames(int n = 1) { engine.StepFrames(n, kFrame); }
    // Steps whole frames until at least `seconds` of real time have passed.
    void Seconds(double seconds) {
        double end = engine.UnscaledTime() + seconds - 1e-9;
        while (engine.UnscaledTime() < end) engine.Step(kFrame);
    }

    engine::Engine engine;
    LogCapture log;
};
