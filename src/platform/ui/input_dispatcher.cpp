// Pointer hit tests and delivery of press, release, click and drag events.
#include "platform/ui/input_dispatcher.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/screen.h"

namespace engine {

namespace {
// Turns the frame's pointer samples into handler calls. Enabled dispatchers sit in a shared list,
// and only the last one works in its Tick. Down hit-tests the point and fixes the handlers for the
// whole press, Move turns enough travel into a drag, and Up ends the press with release, click or
// end of drag. Any handler may disable the dispatcher, which clears the press, so the state is
// checked again after calls that have more to follow.
std::vector<InputDispatcher*>& Dispatchers() {
    static std::vector<InputDispatcher*> dispatchers;
    static int token = ResetRegistry::Register([] { dispatchers.clear(); });
    (void)token;
    return dispatchers;
}

// Climbs from the hit node to the root and returns the first active, enabled component of the
// wanted kind, so a press on a label inside a button reaches the button. A null start gives null.
template <class Handler>
Component* FindHandler(Node* from) {
    for (Node* n = from; n; n = n->Parent()) {
        for (auto& c : n->Components()) {
            if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
        }
    }
    return nullptr;
}

template <class Handler, class Call>
void Send(Component* target, Call call) {
    // Checked again here because the target may have been found at the press and switched off
    // since.
    if (!target || !target->IsActiveAndEnabled()) return;
    try {
        // The cast holds because targets come from FindHandler with the same handler type. A
        // standard exception is logged and delivery goes on.
        call(*dynamic_cast<Handler*>(target));
    } catch (const std::exception& e) {
        Log::Error("Exception in a pointer handler of '" + target->GetNode()->Path() + "': " + e.what());
    }
}

// Depth-first search in reverse drawing order, where the first hit wins. The checks on the node
// come before its children, so a hidden node, a group that does not block raycasts or a missed
// mask rules out the whole subtree. Without a mask, children are tested even where they reach
// outside their parent's rectangle.
Node* HitInTree(Node* node, Vec3 world, const Canvas* root) {
    if (!node->ActiveSelf() || node->IsDestroying()) return nullptr;
    auto* rect = node->GetComponent<RectTransform>();
    for (auto& c : node->Components()) {
        if (!c->Enabled()) {
            if (c.get() != root && dynamic_cast<Canvas*>(c.get())) return nullptr;  // a hidden canvas
            continue;
        }
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && !group->blocksRaycasts) return nullptr;
        if (dynamic_cast<RectMask*>(c.get()) && !(rect && rect->ContainsWorldPoint(world))) return nullptr;
    }
    // Later siblings are drawn over earlier ones, and children over their parent.
    for (int i = node->ChildCount() - 1; i >= 0; --i) {
        if (Node* hit = HitInTree(node->Child(i), world, root)) return hit;
    }
    auto* graphic = node->GetComponent<Graphic>();
    if (graphic && graphic->Enabled() && graphic->raycastTarget && rect && rect->ContainsWorldPoint(world)) return node;
    return nullptr;
}
}  // namespace

InputDispatcher* InputDispatcher::Current() {
    auto& list = Dispatchers();
    return list.empty() ? nullptr : list.back();
}

Node* InputDispatcher::HitTest(Vec2 screen) {
    // A canvas without a hit lets the point fall through to the next one, and at last to the world
    // areas.
    for (Canvas* canvas : Canvas::RootCanvases()) {
        Vec2 p = canvas->ScreenToCanvasPoint(screen);
        Vec2 size = canvas->ReferenceResolution();
        if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) continue;  // on a bar beside the canvas
        if (Node* hit = HitInTree(canvas->GetNode(), canvas->ScreenToWorldPoint(screen), canvas)) return hit;
    }
    Camera* camera = Camera::Main();
    if (!camera || !Screen::ViewRect().Contains(screen)) return nullptr;
    HitArea2D* area = HitArea2D::TopAt(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
    return area ? area->GetNode() : nullptr;
}

void InputDispatcher::OnEnable() {
    Dispatchers().push_back(this);
    // The callback holds a reference it can test, not a bare pointer, so a tick after the
    // component is gone does nothing.
    Ref<InputDispatcher> self(this);
    ticker = Engine::Current().AddTicker(Engine::Stage::Input, [self] {
        if (self) self->Tick();
    });
}

void InputDispatcher::OnDisable() {
    // Erased by value, as it need not be the last; if it was, the one enabled before it takes
    // over.
    std::erase(Dispatchers(), this);
    Engine::Current().RemoveTicker(ticker);
    ticker = 0;
    pressed = false;
    dragging = false;
    upHandler = clickHandler = dragHandler = nullptr;
}

void InputDispatcher::Tick() {
    if (Current() != this) return;
    std::vector<PointerInput::Sample> events = PointerInput::FrameEvents();
    for (const auto& e : events) {
        if (Current() != this) return;  // a handler switched input off
        switch (e.kind) {
            case PointerInput::Kind::Down:
                Down(e.position);
                break;
            case PointerInput::Kind::Move:
                Move(e.position);
                break;
            case PointerInput::Kind::Up:
                Up(e.position);
                break;
        }
    }
}

void InputDispatcher::Down(Vec2 screen) {
    if (pressed) Up(data.position);  // a lost release ends the old press first
    Node* hit = HitTest(screen);
    pressed = true;
    dragging = false;
    eligibleForClick = true;
    // The hit node is kept as the press target, from which the begin and end drag handlers are
    // looked up later, wherever the pointer is by then.
    data = PointerEventData{screen, screen, {0, 0}, false, hit};
    upHandler = FindHandler<IPointerUpHandler>(hit);
    clickHandler = FindHandler<IPointerClickHandler>(hit);
    dragHandler = FindHandler<IDragHandler>(hit);
    PointerEventData event = data;
    Send<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit), [&](auto& h) { h.OnPointerDown(event); });
}

void InputDispatcher::Move(Vec2 screen) {
    if (!pressed) return;
    data.delta = screen - data.position;
    data.position = screen;
    // Distance is measured from the press, not the last sample: with a threshold of 10, steps of 6
    // and 5 in one direction start the drag at 11. Without a drag handler no drag starts, so long
    // travel does not rule out a click.
    if (!dragging && dragHandler && (screen - data.pressPosition).Length() >= static_cast<float>(dragThreshold)) {
        dragging = true;
        eligibleForClick = false;
        data.dragging = true;
        PointerEventData event = data;
        Send<IBeginDragHandler>(FindHandler<IBeginDragHandler>(data.pressTarget.Get()),
                                [&](auto& h) { h.OnBeginDrag(event); });
        // The begin handler may have disabled the dispatcher, which clears the press.
        if (!pressed) return;
    }
    if (!dragging) return;
    // The move that begins a drag also sends the first drag event, with the same delta.
    PointerEventData event = data;
    Send<IDragHandler>(dragHandler.Get(), [&](auto& h) { h.OnDrag(event); });
}

void InputDispatcher::Up(Vec2 screen) {
    if (!pressed) return;
    // A release at a new point counts as a last move. With a drag handler, a press at 0 released
    // at 30 without a move between becomes a drag, not a click.
    if (!(screen == data.position)) {
        Move(screen);
        if (!pressed) return;
    } else {
        data.delta = {0, 0};
    }
    // The press ends before any handler runs: one may switch input off or start a new press.
    PointerEventData event = data;
    Component* up = upHandler.Get();
    Component* pressClick = clickHandler.Get();
    bool click = eligibleForClick;
    bool endDrag = dragging;
    pressed = false;
    dragging = false;
    upHandler = clickHandler = dragHandler = nullptr;

    // The click and end targets are held as references because the release handler runs before
    // they are used and may destroy them.
    Ref<Component> clickTarget;
    if (click && pressClick) {
        Component* releaseClick = FindHandler<IPointerClickHandler>(HitTest(screen));
        // Handlers are compared, not nodes, so pressing a button's icon and releasing on its label
        // still clicks.
        if (releaseClick == pressClick) clickTarget = releaseClick;
    }
    Component* endTarget = endDrag ? FindHandler<IEndDragHandler>(event.pressTarget.Get()) : nullptr;
    Ref<Component> endRef(endTarget);

    Send<IPointerUpHandler>(up, [&](auto& h) { h.OnPointerUp(event); });
    if (!IsActiveAndEnabled()) return;  // switched off by the handler: nothing more arrives
    // Click and end of drag exclude each other, since starting a drag clears the click.
    Send<IPointerClickHandler>(clickTarget.Get(), [&](auto& h) { h.OnPointerClick(event); });
    if (!IsActiveAndEnabled()) return;
    Send<IEndDragHandler>(endRef.Get(), [&](auto& h) { h.OnEndDrag(event); });
}

}  // namespace engine
