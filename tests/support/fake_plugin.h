#pragma once
// A scripted start-up service: ready a number of frames after it was started (or never), throwing when
// started or when asked whether it is ready, and taking real time inside its start call.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/util/i_plugin.h"
#include "platform/engine/time.h"

class FakePlugin : public IPlugin {
public:
    explicit FakePlugin(std::string name, std::optional<int> readyAfterFrames = 0)
        : name(std::move(name)), readyAfterFrames(readyAfterFrames) {}

    void InitializePlugin() override {
        ++starts;
        startFrame = engine::Time::FrameCount();
        if (startSeconds > 0 && spendRealTime) spendRealTime(startSeconds);
        if (throwAtStart) throw std::runtime_error("start exploded");
    }
    bool IsInitialized() override {
        if (throwOnReadiness) throw std::runtime_error("readiness exploded");
        return starts > 0 && readyAfterFrames && engine::Time::FrameCount() - startFrame >= *readyAfterFrames;
    }
    std::string GetVersion() override { return "fake"; }
    std::string GetAnalyticString() override {
        if (throwOnName) throw std::runtime_error("no name");
        return name;
    }

    std::string name;
    // Nothing: never ready.
    std::optional<int> readyAfterFrames;
    bool throwAtStart = false;
    bool throwOnReadiness = false;
    bool throwOnName = false;
    // Real seconds the start call takes, spent through the test's clock.
    double startSeconds = 0;
    std::function<void(double)> spendRealTime;

    int starts = 0;
    int64_t startFrame = 0;
};
