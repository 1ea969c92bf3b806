#pragma once
// An orthographic camera looking down the z axis at the kitchen and the maps. It draws into the
// screen's view rectangle (Screen::ViewRect), so its aspect is the layout's; it does not rotate.
// Viewport points run from (0, 0) at the lower left of that rectangle to (1, 1) at its upper right;
// the z of a screen or viewport point is the distance in front of the camera.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Camera : public Component {
public:
    // Half the height of the view in world units.
    float orthographicSize = 5;
    // Only cameras marked main can be the main camera.
    bool mainCamera = true;

    // The earliest enabled main camera; null when there is none.
    static Camera* Main();

    float Aspect() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

protected:
    // Enabled cameras are listed for Main.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
