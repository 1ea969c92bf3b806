#pragma once
// Hints that a scrollable panel holds more above or below: an arrow at each end and a gradient that fades in
// near each edge. A panel whose content fits shows neither.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class Image;
class Node;
class ScrollRect;
}  // namespace engine

class PanelScrollIndicator : public engine::Component {
public:
    engine::Ref<engine::Node> scrollUpIndicator;
    engine::Ref<engine::Node> scrollDownIndicator;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Image> gradientUp;
    engine::Ref<engine::Image> gradientDown;

    // Refreshes the hints for a normalized position (y: 1 at the top, 0 at the bottom); unset parts are skipped.
    void OnScrollChanged(engine::Vec2 position);

protected:
    // Shows the hints for the scroll view's position now, and follows its scrolling from then on.
    void Start() override;

private:
    bool ContentOverflows() const;
    static void Show(const engine::Ref<engine::Node>& hint, bool shown);
    static void Fade(const engine::Ref<engine::Image>& gradient, float alpha);

    engine::Subscription scrolled;
};
