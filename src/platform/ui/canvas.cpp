// Canvas scaling, point conversions and the list of root canvases in drawing order.
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"

namespace engine {

namespace {
// Maps points between screen, canvas and world, and lists the enabled root canvases from top to
// bottom. The conversions work on the root canvas, so a nested canvas gives the same results as
// its root. OnEnable and OnDisable maintain the shared list, and the serial number handed out on
// enabling settles the order of canvases with equal sort orders.
struct Registry {
    std::vector<Canvas*> enabled;
    long nextSerial = 1;
};

Registry& Get() {
    static Registry registry;
    static int token = ResetRegistry::Register([] { registry = Registry{}; });
    (void)token;
    return registry;
}
}  // namespace

Canvas::Canvas(Vec2 referenceResolution)
    : RectTransform({0, 0}, {1, 1}, {0, 0}), referenceResolution(referenceResolution) {}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    // Both sides are divisors in ScaleFactor, so a zero must not get in.
    if (resolution.x <= 0 || resolution.y <= 0) {
        Log::Warning("Canvas '" + NodeName() + "': reference resolution must be positive; kept.");
        return;
    }
    Reshape([&] { referenceResolution = resolution; });
    if (IsRoot()) SetAnchoredPosition({0, 0});
}

Rect Canvas::FallbackParentRect() const {
    return {0, 0, referenceResolution.x, referenceResolution.y};
}

bool Canvas::IsRoot() const {
    return RootCanvas() == this;
}

const Canvas* Canvas::RootCanvas() const {
    // The walk goes on to the top of the tree instead of stopping at the first canvas found, so
    // the last one kept is the outermost.
    const Canvas* root = this;
    for (Node* n = GetNode()->Parent(); n; n = n->Parent()) {
        if (auto* c = n->GetComponent<Canvas>()) root = c;
    }
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root != this) return root->ScaleFactor();
    // On a 1440 x 1280 screen a 720 x 1280 canvas gives min(2, 1) = 1, so the whole canvas fits
    // and the spare width becomes bars.
    return std::min(static_cast<float>(Screen::Width()) / referenceResolution.x,
                    static_cast<float>(Screen::Height()) / referenceResolution.y);
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    const Canvas* root = RootCanvas();
    float scale = ScaleFactor();
    Vec2 size = root->referenceResolution;
    // Half the space left over on each axis: for 1440 x 1280 at scale 1 that is (360, 0), so
    // screen point (360, 0) is canvas point (0, 0).
    Vec2 offset{(Screen::Width() - size.x * scale) / 2, (Screen::Height() - size.y * scale) / 2};
    return (screen - offset) * (1 / scale);
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) const {
    const Canvas* root = RootCanvas();
    float scale = ScaleFactor();
    Vec2 size = root->referenceResolution;
    // Has to stay the same offset as in ScreenToCanvasPoint, or the two conversions stop being
    // inverses.
    Vec2 offset{(Screen::Width() - size.x * scale) / 2, (Screen::Height() - size.y * scale) / 2};
    return canvasPoint * scale + offset;
}

Vec3 Canvas::ScreenToWorldPoint(Vec2 screen) const {
    const Canvas* root = RootCanvas();
    Rect r = root->LocalRect();
    Vec2 p = ScreenToCanvasPoint(screen);
    // Canvas points count from the lower left corner, local points from the node's origin. Adding
    // the rectangle's corner joins the two: with the origin at the centre of 720 x 1280, canvas
    // (0, 0) becomes local (-360, -640).
    return root->GetNode()->TransformPoint({p.x + r.x, p.y + r.y});
}

Vec2 Canvas::WorldToScreenPoint(Vec3 world) const {
    const Canvas* root = RootCanvas();
    Rect r = root->LocalRect();
    Vec3 local = root->GetNode()->InverseTransformPoint(world);
    return CanvasToScreenPoint({local.x - r.x, local.y - r.y});
}

void Canvas::Awake() {
    if (GetNode()->GetComponent<RectTransform>() != this)
        Log::Warning("Canvas '" + NodeName() + "' is its node's rectangle; the other rectangle there is ignored.");
    if (IsRoot()) SetAnchoredPosition({0, 0});
}

void Canvas::OnEnable() {
    auto& r = Get();
    // A new serial is taken at each enabling, so a canvas switched off and on again comes out
    // above others of its sort order.
    enableSerial = r.nextSerial++;
    r.enabled.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Get().enabled, this);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Get().enabled) {
        if (c->IsRoot()) roots.push_back(c);
    }
    // Serials differ, so no two canvases tie. Orders 0, 5 and 0 with serials 1, 2 and 3 come out
    // as serials 2, 3, 1.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder > b->sortOrder;
        return a->enableSerial > b->enableSerial;
    });
    return roots;
}

}  // namespace engine
