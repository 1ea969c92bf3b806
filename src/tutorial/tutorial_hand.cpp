// The idle hints' hand.
#include "tutorial/tutorial_hand.h"

#include <optional>

#include "platform/engine/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/tutorial_screen_points.h"

void TutorialHand::SetTarget(const engine::RectTransform* target) {
    if (!target) return;
    std::optional<engine::Vec2> at = tutorial_points::PivotOnScreen(*target);
    // Without a screen point the hand keeps its last place.
    if (!at) return;
    engine::Node* node = GetNode();
    node->SetPosition(tutorial_points::OnCanvas(*node, *at));
    node->SetLocalRotation(general);
    // Right of the screen's middle the hand is mirrored, so that it points inward.
    auto* canvas = node->GetComponentInParent<engine::Canvas>();
    // On a canvas 1280 units wide the middle is 640, so a hand at x 900 is flipped. Flip and
    // rotation both turn about the pivot, so the fingertip stays on the target.
    const float middle = canvas ? canvas->ReferenceResolution().x / 2 : 0;
    node->SetLocalScale(node->Position().x > middle ? engine::Vec3{1, -1, 1} : engine::Vec3{1, 1, 1});
}

TutorialHand* TutorialHand::Create(engine::Node* parent) {
    engine::Node* node = parent->AddChild("TutorialHand");
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({110, 110});
    rect->SetPivot({0.45f, 0.95f});  // the fingertip
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = "Tutorial/Hand";
    image->raycastTarget = false;
    // Hidden until SoftTutorial::EnableSoftTutorial has a target for it and shows it.
    node->SetActive(false);
    return node->AddComponent<TutorialHand>();
}
