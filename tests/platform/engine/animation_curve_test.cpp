// Designer curves as code evaluates them: interpolation between keys, clamping outside them, the JSON form.
#include "platform/engine/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/device/log.h"

using namespace engine;

namespace {

// Evaluates curves built in code and from JSON and compares the results with values worked out by
// hand. Between two keys the curve is a cubic shaped by their tangents, and outside the keys it
// holds the nearest key's value. Both ways of building lead to the same evaluation, so the JSON
// test reuses a number from the first one.
TEST(AnimationCurveTest, EvaluatesHermiteBetweenKeysAndClampsOutside) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Keys are time, value, tangent in, tangent out. Halfway to the second key the values give 0.5
    // and the leaving slope of 2 adds 2 / 8, so the result is 0.75.
    const AnimationCurve hump({{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent makes a step: the value stays 1 until time 1 and is 3 from there on.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 3, 0, 0}});
    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {"linear before", linear, -1, 0},        {"linear middle", linear, 0.5f, 5}, {"linear after", linear, 2, 10},
        {"ease quarter", ease, 0.25f, 0.15625f}, {"ease middle", ease, 0.5f, 0.5f},  {"ease end", ease, 1, 1},
        {"tangent leaving", hump, 0.5f, 0.75f},  {"on a key", hump, 1, 1},           {"flat descent", hump, 1.5f, 0.5f},
        {"step holds", step, 0.9f, 1},           {"step lands", step, 1, 3},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(AnimationCurveTest, ReadsItsJsonFormAndRefusesBadKeys) {
    // The keys are out of order on purpose, and left-out tangents count as 0.
    auto curve = AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [
        {"time": 1, "value": 1}, {"time": 0, "value": 0, "outTangent": 2}, {"time": 2, "value": 0}]})"),
                                          "scaleAnim");
    ASSERT_TRUE(curve);
    EXPECT_NEAR(curve->Evaluate(0.5f), 0.75f, 1e-5f);  // keys sorted by time
    // A bare list of keys is accepted as well.
    EXPECT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"([{"time": 0, "value": 4}])"), "list"));

    LogCapture log;
    // A key needs its value; only tangents may be missing.
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [{"time": 0}]})"), "bad"));
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": 3})"), "bad"));
    EXPECT_EQ(log.Count("Animation curve in bad"), 2);
}

}  // namespace
