#pragma once
// A bar showing a value between a minimum and a maximum (patience, goal progress, world stars).
// The value is kept within the range; a change raises onValueChanged. The optional fill rectangle
// spans from the left of the bar to the value: its anchors run from 0 to the normalized value.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Slider : public Component {
public:
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    float Value() const { return value; }
    // 0 at the minimum, 1 at the maximum (0 when the range is empty). Inline: mood faces read it every frame.
    float NormalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f; }
    // A range whose minimum is above its maximum is refused with a warning; the value is re-clamped.
    void SetRange(float min, float max);
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * Clamp01(normalized)); }

protected:
    // Brings the fill in line with the value (the fill may have been set after the value).
    void OnEnable() override { UpdateFill(); }

private:
    bool Assign(float v);
    void UpdateFill();

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
};

}  // namespace engine
