#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Size wishes of a laid-out child. Negative values mean "none": the child's current size is its preferred
// size, and it takes no extra space unless the group forces expansion.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// Places the active children (with rect transforms, not ignoring layout) of its object inside its
// rectangle less the padding. Children are anchored at the top left. Layout runs when the group starts,
// in every late frame, and on SetLayoutNow.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayoutNow() = 0;

protected:
    void OnStarted() override { SetLayoutNow(); }
    void OnLateFrame() override { SetLayoutNow(); }
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* Self() const;
    // Puts a child's rectangle with its top-left corner at (x, y) below and right of the group's top left.
    static void Place(RectTransform* child, const Rect& groupRect, float x, float y, float w, float h);
};

// A row (horizontal) or column (vertical) of children separated by spacing. Along the row, extra space is
// shared by the children's flexible sizes (1 each with childForceExpand); a child whose size the group
// controls grows into its share, others keep their size and sit in their share by childAlignment. Across
// the row a controlled child fills the row (force expand) or takes its preferred size; others keep theirs;
// each is aligned by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void SetLayoutNow() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of cellSize in rows and columns from startCorner, filling along startAxis first. The number of
// columns (or rows) is what fits in the rectangle (Flexible) or fixed by constraintCount. The block of
// used cells is aligned by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayoutNow() override;
};

}  // namespace engine
