// Image fill clamping.
#include "platform/ui/image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

}  // namespace engine
