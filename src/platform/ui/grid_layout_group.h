#pragma once
// Children in a grid of equal cells, filled row by row from the upper left. The column count comes
// from the constraint: fixed, from a fixed row count, or as many cells as fit the width.

#include "platform/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns used for `count` children.
    int Columns(int count) const;

protected:
    void Arrange(const std::vector<RectTransform*>& children) override;
    Vec2 PreferredSizeOf(const std::vector<RectTransform*>& children) const override;
    size_t SettingsHash() const override;
};

}  // namespace engine
