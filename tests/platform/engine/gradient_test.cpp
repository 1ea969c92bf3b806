// Colour ramps evaluated by fraction (timer fills, patience bars).
#include "platform/engine/gradient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/device/log.h"

using namespace engine;

namespace {

// Evaluates gradients at chosen times and compares each channel within a small tolerance, with a
// label to tell failing cases apart. Gradients come from key lists in code, from JSON, or from the
// default constructor.
void ExpectColor(Color actual, Color expected, const char* label) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << label;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << label;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << label;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << label;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    // Keys given out of order: the blend follows their times.
    const Gradient g({{Color{0, 0, 1, 1}, 1}, {Color{1, 0, 0, 0.2f}, 0}}, {{1, 0}, {0, 0.5f}});
    struct Case {
        float time;
        Color color;
    };
    // At 0.25 the colour is a quarter of the way from red to blue, and alpha is halfway from 1 to
    // its 0 at 0.5. Times outside the keys hold the end values. The 0.2 alpha inside the red
    // colour key plays no part.
    const Case cases[] = {
        {-1, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {0.25f, {0.75f, 0, 0.25f, 0.5f}}, {0.75f, {0.25f, 0, 0.75f, 0}},
        {2, {0, 0, 1, 0}},
    };
    for (const auto& c : cases) ExpectColor(g.Evaluate(c.time), c.color, std::to_string(c.time).c_str());
    ExpectColor(Gradient().Evaluate(0.5f), Color::White(), "default");
}

TEST(GradientTest, ReadsItsJsonForm) {
    auto g = Gradient::FromJson(nlohmann::json::parse(R"({
        "colorKeys": [{"time": 0, "color": [0, 1, 0]}, {"time": 1, "color": [1, 1, 0]}],
        "alphaKeys": [{"time": 0, "alpha": 0.5}]})"),
                                "timerGradient");
    ASSERT_TRUE(g);
    // Halfway from green to yellow gives red 0.5; the single alpha key holds at every time.
    ExpectColor(g->Evaluate(0.5f), {0.5f, 1, 0, 0.5f}, "middle");

    // Must exist before the failing parse, whose error line it collects.
    LogCapture log;
    EXPECT_FALSE(Gradient::FromJson(nlohmann::json::parse(R"({"colorKeys": [{"time": 0, "color": [1]}]})"), "bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Gradient in bad"));
}

}  // namespace
