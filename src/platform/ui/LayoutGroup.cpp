/*
 * Positions child rects in a grid, a row or a column, and can first resize the group's own rect to
 * fit them. The base class collects the children, asks the subclass for the size they need,
 * applies it, and then has the subclass place them in the resulting rect. Subclasses compute in
 * coordinates that start at the top-left corner with y growing downwards, and one shared helper
 * turns these into anchors, size and position. Values are written only when they differ, so
 * repeated passes over a settled layout change nothing.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

// Keeps the order of the children, which becomes the order of the cells. Inactive children are
// left out and take up no space.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* c : gameObject()->children())
        if (c->activeSelf() && c->alive() && c->rectTransform()) out.push_back(c->rectTransform());
    return out;
}

void LayoutGroup::layoutNow() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto kids = layoutChildren();
    if (fitWidth || fitHeight) {
        Vec2 want = preferredSizeOf(kids), have = rt->rect().size();
        Vec2 size{fitWidth ? want.x : have.x, fitHeight ? want.y : have.y};
        if (size != have) rt->setSize(size);
    }
    // Reads the rect again, because the fitting above may just have changed it.
    place(kids, rt->rect());
}

void LayoutGroup::setChild(RectTransform* child, float x, float y, Vec2 size, Rect parent) {
    Vec2 topLeft{0, 1};
    // The anchors must coincide for the size delta below to be the child's full size.
    if (child->anchorMin() != topLeft || child->anchorMax() != topLeft) child->setAnchors(topLeft, topLeft);
    if (child->sizeDelta() != size) child->setSizeDelta(size);
    Vec2 pivot = child->pivot();
    // Converts to y upwards and to the pivot: a 100x40 child with a centred pivot at x = 10, y =
    // 20 gets (60, -40).
    Vec2 pos{x + pivot.x * size.x, -y - (1 - pivot.y) * size.y};
    if (child->anchoredPosition() != pos) child->setAnchoredPosition(pos);
}

float LayoutGroup::alignOffset(int axis, float available, float used) const {
    // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 (right) and
    // 5 / 3 = 1 gives 0.5 (middle). Content larger than the space gets a negative offset unless
    // aligned to the start.
    int a = static_cast<int>(childAlignment);
    // 0 = start (left / top), 0.5 = middle, 1 = end (right / bottom).
    float f = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    return (available - used) * f;
}

// ---------------------------------------------------------------- grid

void GridLayout::gridSize(int n, int& cols, int& rows) const {
    cols = rows = 1;
    if (n <= 0) return;
    int count = constraintCount;
    // A count of zero would divide by zero below.
    if (constraint != GridConstraint::Flexible && count < 1) {
        Log::warning("Grid '{}' has a constraint count of {}; using 1", name(), count);
        count = 1;
    }
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = std::min(count, n);
        // Rounds up so that a partly filled row counts: 7 children in 3 columns need (7 + 2) / 3 =
        // 3 rows.
        rows = (n + count - 1) / count;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = std::min(count, n);
        cols = (n + count - 1) / count;
    } else {
        Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
        float w = r.width - padding.left - padding.right, h = r.height - padding.top - padding.bottom;
        if (startAxis == GridAxis::Horizontal) {
            // The last column needs no gap after it, hence the extra spacing: width 320 with cells
            // of 100 and gaps of 10 gives 330 / 110 = 3. The small constant absorbs rounding
            // error, and a step that is not positive puts everything in one row.
            cols = cellSize.x + spacing.x > 0 ? static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))) : n;
            cols = std::clamp(cols, 1, n);
            rows = (n + cols - 1) / cols;
        } else {
            rows = cellSize.y + spacing.y > 0 ? static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))) : n;
            rows = std::clamp(rows, 1, n);
            cols = (n + rows - 1) / rows;
        }
    }
}

Vec2 GridLayout::preferredSizeOf(const std::vector<RectTransform*>& kids) const {
    int cols, rows;
    int n = static_cast<int>(kids.size());
    gridSize(std::max(n, 1), cols, rows);
    // An empty grid needs only its padding, although gridSize reports at least one cell.
    if (n == 0) cols = rows = 0;
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayout::place(const std::vector<RectTransform*>& kids, Rect area) {
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cols, rows;
    gridSize(n, cols, rows);
    // Cells actually used along each axis (a single short row still aligns as a row).
    int usedCols = startAxis == GridAxis::Horizontal ? std::min(cols, n) : (n + rows - 1) / rows;
    // Can be less than rows: 5 children with a fixed row count of 4 give 2 columns, and filled
    // horizontally they take up only 3 rows.
    int usedRows = startAxis == GridAxis::Horizontal ? (n + cols - 1) / cols : std::min(rows, n);
    Vec2 used{usedCols * cellSize.x + (usedCols - 1) * spacing.x, usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    float startX = padding.left + alignOffset(0, area.width - padding.left - padding.right, used.x);
    float startY = padding.top + alignOffset(1, area.height - padding.top - padding.bottom, used.y);
    for (int i = 0; i < n; ++i) {
        int cx, cy;
        if (startAxis == GridAxis::Horizontal) {
            cx = i % cols;
            cy = i / cols;
        } else {
            cx = i / rows;
            cy = i % rows;
        }
        // Mirrors within the used cells, so with 3 used columns the first child lands in column 2
        // and a short last row fills from the right.
        if (startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight) cx = usedCols - 1 - cx;
        if (startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight) cy = usedRows - 1 - cy;
        setChild(kids[i], startX + cx * (cellSize.x + spacing.x), startY + cy * (cellSize.y + spacing.y), cellSize, area);
    }
}

// ---------------------------------------------------------------- row / column

Vec2 LinearLayout::preferredSizeOf(const std::vector<RectTransform*>& kids) const {
    float along = 0, across = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = kids[i]->rect().size();
        along += axis_ == 0 ? s.x : s.y;
        across = std::max(across, axis_ == 0 ? s.y : s.x);
    }
    // Gaps lie only between children, one fewer than there are children.
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return axis_ == 0 ? Vec2{along + pad.x, across + pad.y} : Vec2{across + pad.x, along + pad.y};
}

void LinearLayout::place(const std::vector<RectTransform*>& kids, Rect area) {
    if (kids.empty()) return;
    float innerW = area.width - padding.left - padding.right, innerH = area.height - padding.top - padding.bottom;
    float total = 0;
    // Summed before any child is changed; stretching below alters only the cross size, so this
    // total stays valid.
    for (auto* k : kids) total += axis_ == 0 ? k->rect().width : k->rect().height;
    total += spacing * static_cast<float>(kids.size() - 1);
    float cursor = axis_ == 0 ? padding.left + alignOffset(0, innerW, total) : padding.top + alignOffset(1, innerH, total);
    for (auto* k : kids) {
        Vec2 s = k->rect().size();
        // The conditional selects the member to overwrite: the height in a row, the width in a
        // column.
        if (controlCrossSize) (axis_ == 0 ? s.y : s.x) = axis_ == 0 ? innerH : innerW;
        if (axis_ == 0) {
            float y = padding.top + alignOffset(1, innerH, s.y);
            setChild(k, cursor, y, s, area);
            cursor += s.x + spacing;
        } else {
            float x = padding.left + alignOffset(0, innerW, s.x);
            setChild(k, x, cursor, s, area);
            cursor += s.y + spacing;
        }
    }
}

} // namespace game
