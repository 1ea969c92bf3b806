#pragma once
// Where text sits in its rectangle and where a layout group puts its block of children.

#include "platform/engine/math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// x: 0 left, 0.5 centre, 1 right; y measured down from the top: 0 upper, 0.5 middle, 1 lower.
inline Vec2 AnchorFractions(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
