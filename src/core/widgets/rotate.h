#pragma once
// A decoration that keeps turning about the vertical axis at 100 degrees per second of game time (a coin or a
// star spinning on its edge). The nodes turn in the screen's plane only, so the turn shows as the picture's
// width following the cosine of the angle.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    // The three rotation angles in degrees: x and y turn out of the screen, z in it.
    engine::Vec3 angle;

protected:
    // Remembers the object's angles and its size.
    void Start() override;
    // Turns by the frame's share and shows the angles.
    void Update() override;

private:
    void Apply();

    engine::Vec3 baseScale = engine::Vec3::One();
};
