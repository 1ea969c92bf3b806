// Row and column placement.
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

namespace engine {

// Lays children along a main axis, with a running position that grows by each child's size plus
// the spacing, while each child is aligned by itself on the cross axis. Arrange first measures
// everything, because the aligned start depends on the total length, and then places.
// PreferredSizeOf adds up the same lengths but takes the largest child across.
void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    int main = vertical ? 1 : 0;
    int cross = 1 - main;
    std::vector<Vec2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        // Sizes are read before Place starts rewriting anchors and sizes.
        sizes.push_back({c->Width(), c->Height()});
        total += vertical ? c->Height() : c->Width();
    }
    float along = StartOffset(main, total);
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        float across = StartOffset(cross, vertical ? s.x : s.y);
        if (vertical) {
            Place(children[i], across, along, s.x, s.y);
            along += s.y + spacing;
        } else {
            Place(children[i], along, across, s.x, s.y);
            along += s.x + spacing;
        }
    }
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSizeOf(const std::vector<RectTransform*>& children) const {
    // The count is unsigned, so it is raised to at least 1 before subtracting; an empty group then
    // gets no spacing instead of a wrapped, huge one.
    float along = spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
    float across = 0;
    for (RectTransform* c : children) {
        along += vertical ? c->Height() : c->Width();
        across = std::max(across, vertical ? c->Width() : c->Height());
    }
    if (vertical) return {padding.Horizontal() + across, padding.Vertical() + along};
    return {padding.Horizontal() + along, padding.Vertical() + across};
}

size_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    size_t h = 0;
    Mix(h, spacing);
    Mix(h, vertical ? 1.0f : 0.0f);
    return h;
}

}  // namespace engine
