#pragma once
#include <vector>

#include "platform/core/RectTransform.h"

namespace game {

enum class TextAnchor : uint8_t { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its rect. Layout runs every lateUpdate (before drawing and the
// next frame's raycasts) and on demand with layoutNow(); children without a rect are skipped.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Resize this rect to fit the children (scroll view content grows with its rows).
    bool fitWidth = false;
    bool fitHeight = false;

    void layoutNow();
    void lateUpdate() override { layoutNow(); }
    void start() override { layoutNow(); }
    // The size the children need, padding included.
    Vec2 preferredSize() const { return preferredSizeOf(layoutChildren()); }

protected:
    virtual Vec2 preferredSizeOf(const std::vector<RectTransform*>& kids) const = 0;
    virtual void place(const std::vector<RectTransform*>& kids, Rect area) = 0;
    std::vector<RectTransform*> layoutChildren() const;
    // Puts a child's rect of the given size with its top-left corner at (x, -y) from this
    // rect's top-left corner.
    static void setChild(RectTransform* child, float x, float y, Vec2 size, Rect parent);
    // Offset along one axis for content of `used` inside `available`, by the alignment.
    float alignOffset(int axis, float available, float used) const;
};

enum class GridCorner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis : uint8_t { Horizontal, Vertical };
enum class GridConstraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

// Equal cells in rows and columns (shop items, stage rows, daily reward calendars).
class GridLayout : public LayoutGroup {
    GAME_COMPONENT(GridLayout)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for n children at the current width/height.
    void gridSize(int n, int& cols, int& rows) const;

protected:
    Vec2 preferredSizeOf(const std::vector<RectTransform*>& kids) const override;
    void place(const std::vector<RectTransform*>& kids, Rect area) override;
};

// Children in a row or a column, each at its own size along the row; optionally stretched
// across it.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool controlCrossSize = false; // stretch children across the free axis

protected:
    explicit LinearLayout(int axis) : axis_(axis) {}
    Vec2 preferredSizeOf(const std::vector<RectTransform*>& kids) const override;
    void place(const std::vector<RectTransform*>& kids, Rect area) override;
    int axis_;
};

class HorizontalLayout : public LinearLayout {
    GAME_COMPONENT(HorizontalLayout)
public:
    HorizontalLayout() : LinearLayout(0) {}
};

class VerticalLayout : public LinearLayout {
    GAME_COMPONENT(VerticalLayout)
public:
    VerticalLayout() : LinearLayout(1) {}
};

} // namespace game
