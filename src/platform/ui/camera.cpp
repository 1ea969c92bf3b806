// Orthographic projection between world, viewport and screen points.
#include "platform/ui/camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/ui/screen.h"

namespace engine {

namespace {
// Converts points between world, viewport and screen for an unrotated orthographic camera, and
// keeps the list of enabled cameras that Main searches. The screen conversions go through the
// viewport ones, so the projection itself is written only there. The list is in order of enabling,
// which makes the first match in Main the earliest.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    static int token = ResetRegistry::Register([] { cameras.clear(); });
    (void)token;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    for (Camera* c : Cameras()) {
        if (c->mainCamera) return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

float Camera::Aspect() const {
    Rect view = Screen::ViewRect();
    // A view without height counts as square, which avoids a division by zero.
    return view.height > 0 ? view.width / view.height : 1.0f;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec3 eye = GetNode()->Position();
    float height = orthographicSize * 2;
    float width = height * Aspect();
    // Viewport 0.5 is the camera's own position. With orthographicSize 5 and aspect 0.5625 the
    // view is 10 high and 5.625 wide, so viewport (1, 0) lies 2.8125 right of the camera and 5
    // below it.
    return {eye.x + (viewport.x - 0.5f) * width, eye.y + (viewport.y - 0.5f) * height, eye.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 eye = GetNode()->Position();
    float height = orthographicSize * 2;
    float width = height * Aspect();
    // A view of zero size would divide by zero below; each point then maps to the centre, with its
    // depth kept.
    if (height == 0) return {0.5f, 0.5f, world.z - eye.z};
    return {(world.x - eye.x) / width + 0.5f, (world.y - eye.y) / height + 0.5f, world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect view = Screen::ViewRect();
    // Needs a view rectangle with a width and height other than zero, as both are divisors.
    return ViewportToWorldPoint({(screen.x - view.x) / view.width, (screen.y - view.y) / view.height, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Rect view = Screen::ViewRect();
    Vec3 v = WorldToViewportPoint(world);
    return {view.x + v.x * view.width, view.y + v.y * view.height, v.z};
}

}  // namespace engine
