// Test driver of the interface: lookups, taps and reads.
#include "support/ui_driver.h"

#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/text.h"

using namespace engine;

// Drives the interface as a player would: finds nodes by path, turns them into screen points and
// sends pointer events, calling Frame after each one. Press stores its point in `pointer`, and
// Release lifts there, so Press comes first. Find tries the active scene before the persistent
// one; a missing node is recorded as a test failure and returned as null, which the methods taking
// a node accept.
Node* UiDriver::Find(std::string_view path) const {
    Node* node = SceneManager::ActiveScene().Find(path);
    if (!node) node = SceneManager::PersistentScene().Find(path);
    if (!node) ADD_FAILURE() << "No node at '" << path << "'";
    return node;
}

Vec2 UiDriver::ScreenPointOf(const Node* node) const {
    if (!node) return {};
    auto* rect = node->GetComponent<RectTransform>();
    auto* canvas = node->GetComponentInParent<Canvas>();
    // Aims at the centre of the rectangle, which need not be the node's own position.
    if (rect && canvas) return canvas->WorldToScreenPoint(node->TransformPoint(rect->LocalRect().Center()));
    Camera* camera = Camera::Main();
    if (!camera) {
        ADD_FAILURE() << "'" << node->Path() << "' is neither on a canvas nor seen by a main camera";
        return {};
    }
    auto* area = node->GetComponent<HitArea2D>();
    Vec3 world = area ? node->TransformPoint(area->offset) : node->Position();
    return camera->WorldToScreenPoint(world).XY();
}

void UiDriver::Tap(const Node* node) {
    if (!node) return;
    TapAt(ScreenPointOf(node));
}

void UiDriver::TapAt(Vec2 screen) {
    pointer = screen;
    PointerInput::Down(screen);
    // A frame between down and up keeps the two events in separate frames.
    Frame();
    PointerInput::Up(screen);
    Frame();
}

void UiDriver::Press(const Node* node) {
    if (!node) return;
    pointer = ScreenPointOf(node);
    PointerInput::Down(pointer);
    Frame();
}

void UiDriver::Release() {
    PointerInput::Up(pointer);
    Frame();
}

void UiDriver::Drag(const Node* node, Vec2 delta, int moves) {
    if (!node) return;
    Press(node);
    Vec2 start = pointer;
    for (int i = 1; i <= moves; ++i) {
        // Measured from the start rather than added up: a delta of 100 in 4 moves visits 25, 50,
        // 75 and 100. With no moves the press is released in place.
        pointer = start + delta * (static_cast<float>(i) / static_cast<float>(moves));
        PointerInput::Move(pointer);
        Frame();
    }
    Release();
}

std::string UiDriver::TextOf(const Node* node) const {
    auto* text = node ? node->GetComponent<Text>() : nullptr;
    // A missing node or text component reads the same as an empty text.
    return text ? text->PlainText() : std::string();
}

bool UiDriver::IsShown(const Node* node) const {
    if (!node || !node->ActiveInHierarchy()) return false;
    // One disabled canvas on the node or any ancestor is enough to hide it.
    for (const Node* n = node; n; n = n->Parent()) {
        auto* canvas = n->GetComponent<Canvas>();
        if (canvas && !canvas->Enabled()) return false;
    }
    float alpha = CanvasGroup::EffectiveAlpha(node);
    // The alphas multiply, so 0.5 from the groups and 0.5 from the graphic give 0.25, which still
    // counts as shown.
    if (auto* graphic = node->GetComponent<Graphic>()) alpha *= graphic->color.a;
    return alpha > 0;
}
