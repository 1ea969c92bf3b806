// Slider value clamping, change notice and fill.
#include "platform/ui/slider.h"

#include <cmath>
#include <string>

#include "platform/device/log.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max) || min > max) {
        Log::Warning("Slider '" + NodeName() + "': range " + std::to_string(min) + ".." + std::to_string(max) +
                     " refused.");
        return;
    }
    minValue = min;
    maxValue = max;
    SetValue(value);
}

bool Slider::Assign(float v) {
    float clamped = std::isnan(v) ? minValue : Clamp(v, minValue, maxValue);
    if (clamped == value) return false;
    value = clamped;
    UpdateFill();
    return true;
}

void Slider::SetValue(float v) {
    // Patience bars move every frame and nobody listens to them: a raise with no listener is skipped.
    if (Assign(v) && onValueChanged.HasListeners()) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) {
    Assign(v);
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    fill->SetAnchors({0, fill->AnchorMin().y}, {NormalizedValue(), fill->AnchorMax().y});
}

}  // namespace engine
