// The clock of a playing clip: the steps on which its events, ends and loops fall, whatever the step sizes.
#include "platform/engine/clip_playback.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

struct PlaybackCase {
    const char* name;
    float length;
    bool loop;
    std::vector<AnimationEvent> events;
    std::vector<double> steps;
    int restartAt = -1;  // Start again before this step
    double restartTime = 0;
    // "step:message" for each event, "step:end" for each completion.
    std::vector<std::string> expected;
};

void PrintTo(const PlaybackCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<double> Frames(int count, double dt = kFrame) {
    return std::vector<double>(static_cast<size_t>(count), dt);
}

class ClipPlaybackTest : public testing::TestWithParam<PlaybackCase> {};

TEST_P(ClipPlaybackTest, EventsAndEndsFallOnTheirSteps) {
    const PlaybackCase& c = GetParam();
    auto clip = std::make_shared<AnimationClip>("Clip", c.length, c.loop, c.events);
    ClipPlayback playback;
    playback.Start(clip, c.loop);
    std::vector<std::string> heard;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const std::string at = std::to_string(i) + ":";
        if (static_cast<int>(i) == c.restartAt) playback.Start(clip, c.loop, c.restartTime);
        auto step = playback.Advance(c.steps[i]);
        for (const auto& message : step.events) heard.push_back(at + message);
        for (int k = 0; k < step.completions; ++k) heard.push_back(at + "end");
    }
    EXPECT_EQ(heard, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipPlaybackTest,
    testing::Values(
        // The end of each loop and the start of the next come in the same step, in that order.
        PlaybackCase{
            "LoopingWithEventsAtItsStartMiddleAndEnd",
            0.5f,
            true,
            {{0, "Start"}, {0.25f, "Middle"}, {0.5f, "End"}},
            Frames(61),
            -1,
            0,
            {"0:Start", "14:Middle", "29:End", "29:Start", "29:end", "44:Middle", "59:End", "59:Start", "59:end"}},
        PlaybackCase{"LoopingWithoutEvents", 0.25f, true, {}, Frames(31), -1, 0, {"14:end", "29:end"}},
        // Held at its end: nothing more, however long it goes on.
        PlaybackCase{"OnceWithAnEventAtItsEnd",
                     0.5f,
                     false,
                     {{0.25f, "Middle"}, {0.5f, "End"}},
                     Frames(90),
                     -1,
                     0,
                     {"14:Middle", "29:End", "29:end"}},
        // Long steps cross several loops (an event reached exactly counts); a pause crosses nothing.
        PlaybackCase{"LongStepsAcrossLoops",
                     0.1f,
                     true,
                     {{0.05f, "Tick"}},
                     {0.35, 0, 0.01, 0.3},
                     -1,
                     0,
                     {"0:Tick", "0:Tick", "0:Tick", "0:Tick", "0:end", "0:end", "0:end", "3:Tick", "3:Tick", "3:Tick",
                      "3:end", "3:end", "3:end"}},
        // Started again past an event it already fired, and again from the start: the start's events come again.
        PlaybackCase{"StartedAgain",
                     1.0f,
                     false,
                     {{0, "Start"}, {0.1f, "Early"}, {0.5f, "Half"}},
                     Frames(40),
                     20,
                     0.3,
                     {"0:Start", "5:Early", "31:Half"}},
        PlaybackCase{"StartedAgainFromItsStart",
                     1.0f,
                     true,
                     {{0, "Start"}, {0.1f, "Early"}},
                     Frames(30),
                     20,
                     0,
                     {"0:Start", "5:Early", "20:Start", "25:Early"}}),
    [](const testing::TestParamInfo<PlaybackCase>& info) { return std::string(info.param.name); });

}  // namespace
