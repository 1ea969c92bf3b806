// The scroll hints.
#include "core/widgets/panel_scroll_indicator.h"

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

// Drives two arrows and two gradients from a scroll view's vertical position. Start subscribes to
// scrolling and also applies the current position, so the hints are right before the first scroll.
// Each refresh first asks ContentOverflows and hides everything when the content fits.
void PanelScrollIndicator::Start() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) {
        Log::Warning("PanelScrollIndicator '" + NodeName() + "' has no scroll view");
        // With no scroll view ContentOverflows is false, so this hides the hints whatever position
        // is passed.
        OnScrollChanged({0, 0});
        return;
    }
    scrolled = scroll->onValueChanged.Add([this](engine::Vec2 position) { OnScrollChanged(position); });
    OnScrollChanged(scroll->NormalizedPosition());
}

bool PanelScrollIndicator::ContentOverflows() const {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll || !scroll->content) return false;
    // Without a viewport the scroll view's own rectangle is taken as the visible area.
    engine::RectTransform* view =
        scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<engine::RectTransform>();
    return view && scroll->content->Height() > view->Height();
}

void PanelScrollIndicator::OnScrollChanged(engine::Vec2 position) {
    if (!ContentOverflows()) {
        Show(scrollUpIndicator, false);
        Show(scrollDownIndicator, false);
        Fade(gradientUp, 0);
        Fade(gradientDown, 0);
        return;
    }
    float y = position.y;
    Show(scrollDownIndicator, y > 0.2f);
    Show(scrollUpIndicator, y < 0.8f);
    // The ramp meets full alpha at the threshold, so nothing jumps: y = 0.05 gives 0.5 and y = 0.1
    // gives 1. The down arrow has already gone at 0.2.
    Fade(gradientDown, y > 0.1f ? 1.0f : 10 * y);
    Fade(gradientUp, y < 0.9f ? 1.0f : 10 * (1 - y));
}

void PanelScrollIndicator::Show(const engine::Ref<engine::Node>& hint, bool shown) {
    if (engine::Node* node = hint.Get()) node->SetActive(shown);
}

void PanelScrollIndicator::Fade(const engine::Ref<engine::Image>& gradient, float alpha) {
    if (engine::Image* image = gradient.Get()) image->color = {1, 1, 1, alpha};
}
