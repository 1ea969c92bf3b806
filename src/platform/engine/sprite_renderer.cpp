// World pictures: fill clamping and the natural-size rule.
#include "platform/engine/sprite_renderer.h"

#include <cmath>

namespace engine {

void SpriteRenderer::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

Vec2 SpriteRenderer::WorldSize(Vec2 naturalPixels) const {
    return {size.x > 0 ? size.x : naturalPixels.x / kPixelsPerUnit,
            size.y > 0 ? size.y : naturalPixels.y / kPixelsPerUnit};
}

}  // namespace engine
