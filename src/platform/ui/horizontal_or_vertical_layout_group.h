#pragma once
// Children in one row (horizontal) or one column (vertical), each keeping its own size, with
// spacing between them; the block and each child across it follow the child alignment.

#include "platform/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}
    void Arrange(const std::vector<RectTransform*>& children) override;
    Vec2 PreferredSizeOf(const std::vector<RectTransform*>& children) const override;
    size_t SettingsHash() const override;

private:
    bool vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
