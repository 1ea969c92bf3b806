/*
 * Turns a tween's progress into its blend and finds eases by their content names. Progress is
 * clamped first, and the Out forms are mostly In forms mirrored through u = 1 - t. Names match
 * exactly, including case.
 */
#include "platform/engine/ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of the back eases (about 10 %)

float OutBounce(float t) {
    // Four parabolas of equal steepness meet at the value 1. At t = 2 / 2.75 the second gives
    // 7.5625 × (0.5 / 2.75)² + 0.75 = 0.25 + 0.75 = 1.
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1 / kSpan) return kScale * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

constexpr std::pair<std::string_view, Ease> kNames[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"OutBounce", Ease::OutBounce},   {"OutElastic", Ease::OutElastic},
};

}  // namespace

float EaseValue(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63: the blend first moves
            // backwards.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack:
            return 1 - u * u * ((kBack + 1) * u - kBack);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            // The ends are returned exactly, as the formula misses 1: at t = 1 it gives 2^-10 ×
            // 0.5 + 1, about 1.0005.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [text, ease] : kNames) {
        if (text == name) return ease;
    }
    return std::nullopt;
}

}  // namespace engine
