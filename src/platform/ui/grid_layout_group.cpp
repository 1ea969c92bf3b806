// Grid placement of equal cells.
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Derives a column count from the constraint and places equal cells by it. Arrange and
// PreferredSizeOf both ask Columns first and round the rows up from its answer, so they agree on
// the row count. Columns returns at least 1, which keeps the division and remainder by it valid.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}
}  // namespace

int GridLayoutGroup::Columns(int count) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount:
            // The row number is a ceiling: 5 children with 4 rows give 2 columns, and so 3 rows.
            return std::max(1, CeilDiv(count, std::max(1, constraintCount)));
        case Constraint::Flexible:
            break;
    }
    float step = cellSize.x + spacing.x;
    if (step <= 0) return std::max(1, count);
    auto* self = GetComponent<RectTransform>();
    float width = self ? self->Width() : 0;
    // The last column has no gap after it, so one spacing is added first: width 320 without
    // padding, cells 100 and spacing 10 give 330 / 110 = 3. The small extra keeps rounding from
    // losing an exact fit.
    return std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = Columns(n);
    // Only filled columns count for alignment: 2 children in a 5-column grid align as a block of
    // 2.
    int usedCols = std::min(cols, n);
    int usedRows = CeilDiv(n, cols);
    float x0 = StartOffset(0, usedCols * cellSize.x + (usedCols - 1) * spacing.x);
    float y0 = StartOffset(1, usedRows * cellSize.y + (usedRows - 1) * spacing.y);
    for (int i = 0; i < n; ++i) {
        int col = i % cols;
        int row = i / cols;
        Place(children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x,
              cellSize.y);
    }
}

Vec2 GridLayoutGroup::PreferredSizeOf(const std::vector<RectTransform*>& children) const {
    int n = static_cast<int>(children.size());
    int cols = Columns(n);
    int rows = CeilDiv(n, cols);
    float w = padding.Horizontal() + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    float h = padding.Vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w, h};
}

size_t GridLayoutGroup::SettingsHash() const {
    size_t h = 0;
    for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                    static_cast<float>(constraintCount)})
        Mix(h, v);
    return h;
}

}  // namespace engine
