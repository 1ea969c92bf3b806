// World-space hit areas and the choice of the top-most one.
#include "platform/ui/hit_area_2d.h"

#include <algorithm>

#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"

namespace engine {

namespace {
// Keeps one shared list of the enabled hit areas and picks the winner at a world point. Enabling
// an area adds it with a fresh serial and disabling removes it, so TopAt scans just the enabled
// ones, asking Contains of each that is not being destroyed. A reset empties the list and restarts
// the serials.
struct Registry {
    std::vector<HitArea2D*> enabled;
    long nextSerial = 1;
};

Registry& Get() {
    static Registry registry;
    static int token = ResetRegistry::Register([] { registry = Registry{}; });
    (void)token;
    return registry;
}
}  // namespace

void HitArea2D::OnEnable() {
    enableSerial = Get().nextSerial++;
    Get().enabled.push_back(this);
}

void HitArea2D::OnDisable() {
    std::erase(Get().enabled, this);
}

bool HitArea2D::Contains(Vec3 world) const {
    Vec3 scale = GetNode()->LossyScale();
    // A zero scale flattens the area and has no inverse, so the point could not be brought into
    // local units.
    if (scale.x == 0 || scale.y == 0) return false;
    Vec2 p = GetNode()->InverseTransformPoint(world).XY() - offset;
    if (shape == Shape::Circle) return p.x * p.x + p.y * p.y <= radius * radius;
    return std::abs(p.x) <= size.x / 2 && std::abs(p.y) <= size.y / 2;
}

HitArea2D* HitArea2D::TopAt(Vec3 world) {
    HitArea2D* best = nullptr;
    float bestZ = 0;
    for (HitArea2D* area : Get().enabled) {
        if (area->IsDestroying() || !area->Contains(world)) continue;
        float z = area->GetNode()->Position().z;
        // The keys are tried in turn: order 1 at z 5 beats order 0 at z -3.
        bool better = !best || area->sortingOrder > best->sortingOrder ||
                      (area->sortingOrder == best->sortingOrder &&
                       (z < bestZ || (z == bestZ && area->enableSerial > best->enableSerial)));
        if (better) {
            best = area;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace engine
