#pragma once
// Easing functions for tweens: how a tween's progress 0..1 maps to its blend 0..1 (back and elastic eases
// overshoot; every ease starts at 0 and ends at 1).

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// The blend at progress t (clamped to 0..1).
float EaseValue(Ease ease, float t);
// "OutBack" and the like, for content files; nothing when unknown.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
