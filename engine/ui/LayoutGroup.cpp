/*
 * Arranges child rectangles in a row, a column or a grid. Each pass gathers the eligible children,
 * measures the padded space, works out positions from the top left with y growing downwards, and
 * hands them to one shared placing function that converts to anchored coordinates. Nothing is kept
 * between passes, so each one starts from the children's current sizes and the group's current
 * settings. Row and column share one algorithm, written in terms of a main and a cross axis.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::Self() const {
    return RectOf(GetGameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : GetGameObject()->Children()) {
        if (!child->ActiveSelf()) continue;
        RectTransform* rt = RectOf(child.get());
        if (!rt) continue;
        auto* le = child->GetComponent<LayoutElement>();
        // A disabled layout element has no say, so its child is laid out as if it had none.
        if (le && le->IsActiveAndEnabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Overwrites the child's anchors, size and position, so values set elsewhere last only until the
// next layout. The pivot is kept and allowed for: x 10, y 20, size 100x50 and a centred pivot give
// the anchored position (60, -45).
void LayoutGroup::Place(RectTransform* child, const Rect& groupRect, float x, float y, float w, float h) {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta({w, h});
    Vector2 pv = child->Pivot();
    // Anchored relative to the parent's top-left corner.
    child->SetAnchoredPosition({x + w * pv.x, -y - h * (1 - pv.y)});
    (void)groupRect;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutNow() {
    RectTransform* self = Self();
    if (!self) return;
    auto children = LayoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Rect r = self->LocalRect();
    Vector2 align = AnchorFractions(childAlignment);
    // Main axis a (0 x, 1 y); fractions along x grow rightwards, along y downwards from the top.
    const int a = vertical_ ? 1 : 0;
    // The vertical fraction counts from the bottom while positions here count from the top, hence
    // the flip.
    float mainAlign = a == 0 ? align.x : 1 - align.y;
    float crossAlign = a == 0 ? 1 - align.y : align.x;
    float mainSpace =
        a == 0 ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
    float crossSpace =
        a == 0 ? r.height - padding.top - padding.bottom : r.width - padding.left - padding.right;
    float mainStartPad = a == 0 ? padding.left : padding.top;
    float crossStartPad = a == 0 ? padding.top : padding.left;
    bool controlMain = a == 0 ? childControlWidth : childControlHeight;
    bool controlCross = a == 0 ? childControlHeight : childControlWidth;
    bool expandMain = a == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = a == 0 ? childForceExpandHeight : childForceExpandWidth;

    struct Item {
        RectTransform* rt;
        float prefMain, prefCross, flex, flexCross;
    };
    std::vector<Item> items;
    float total = 0, flexTotal = 0;
    for (RectTransform* c : children) {
        Vector2 size = c->Size();
        auto* le = c->GetGameObject()->GetComponent<LayoutElement>();
        bool useLe = le && le->IsActiveAndEnabled();
        // Zero counts as a real wish; only a negative value falls back to the current size.
        float pw = useLe && le->preferredWidth >= 0 ? le->preferredWidth : size.x;
        float ph = useLe && le->preferredHeight >= 0 ? le->preferredHeight : size.y;
        float fw = useLe && le->flexibleWidth >= 0 ? le->flexibleWidth : 0;
        float fh = useLe && le->flexibleHeight >= 0 ? le->flexibleHeight : 0;
        Item it{c, a == 0 ? pw : ph, a == 0 ? ph : pw, a == 0 ? fw : fh, a == 0 ? fh : fw};
        // Forced expansion sets a floor of 1, so a child with flexible size 3 still gets three
        // times the share of a plain one.
        if (expandMain) it.flex = std::max(it.flex, 1.0f);
        if (expandCross) it.flexCross = std::max(it.flexCross, 1.0f);
        total += it.prefMain;
        flexTotal += it.flex;
        items.push_back(it);
    }
    // The emptiness test matters because size() - 1 is unsigned and would wrap to a huge number.
    if (!items.empty()) total += spacing * static_cast<float>(items.size() - 1);
    // Negative when the children do not fit. Slots then keep their preferred size and the run
    // spills past the end; nothing is shrunk.
    float surplus = mainSpace - total;
    float pos = mainStartPad;
    // With no flexible child, the whole run is aligned in the space.
    if (surplus > 0 && flexTotal == 0) pos += surplus * mainAlign;

    for (const Item& it : items) {
        float slot = it.prefMain;
        // Example: space 500, two children preferring 100 each and spacing 20 leave a surplus of
        // 280. Flexible sizes 1 and 3 take 70 and 210, so the slots are 170 and 310, and the
        // second runs from 190 to 500.
        if (surplus > 0 && flexTotal > 0) slot += surplus * it.flex / flexTotal;
        Vector2 cur = it.rt->Size();
        float curMain = a == 0 ? cur.x : cur.y, curCross = a == 0 ? cur.y : cur.x;
        float mainSize = controlMain ? slot : curMain;
        float crossSize = curCross;
        // A controlled child that does not expand is capped at the space available across the row.
        if (controlCross) crossSize = it.flexCross > 0 ? crossSpace : std::min(it.prefCross, crossSpace);
        // An uncontrolled child may be smaller than its slot: size 100 in a slot of 170, centred,
        // starts 35 in.
        float mainPos = pos + (slot - mainSize) * mainAlign;
        float crossPos = crossStartPad + (crossSpace - crossSize) * crossAlign;
        if (a == 0)
            Place(it.rt, r, mainPos, crossPos, mainSize, crossSize);
        else
            Place(it.rt, r, crossPos, mainPos, crossSize, mainSize);
        pos += slot + spacing;
    }
}

void GridLayoutGroup::SetLayoutNow() {
    RectTransform* self = Self();
    if (!self) return;
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Rect r = self->LocalRect();
    float width = r.width - padding.left - padding.right;
    float height = r.height - padding.top - padding.bottom;

    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        // Integer division rounded up: 7 children in 3 columns need 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
        // A run of k cells has only k - 1 gaps, so one spacing is added before dividing: width
        // 320, cells of 100 and spacing 10 give 330 / 110 = 3. The small tolerance keeps rounding
        // error from losing a cell that fits exactly. A step of zero or less cannot be divided by,
        // so all n are taken to fit.
        int fitX = stepX > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / stepX)) : n;
        int fitY = stepY > 0 ? static_cast<int>(std::floor((height + spacing.y + 0.001f) / stepY)) : n;
        if (startAxis == Axis::Horizontal) {
            cols = std::max(1, fitX);
            rows = (n + cols - 1) / cols;
        } else {
            rows = std::max(1, fitY);
            cols = (n + rows - 1) / rows;
        }
    }
    // Cells actually used along each axis.
    int usedX, usedY;
    if (startAxis == Axis::Horizontal) {
        // With 2 children and room for 5 columns the block is 2 wide, so alignment centres the
        // cells in use and not the empty ones.
        usedX = std::min(cols, n);
        usedY = std::min(rows, (n + usedX - 1) / usedX);
    } else {
        usedY = std::min(rows, n);
        usedX = std::min(cols, (n + usedY - 1) / usedY);
    }
    float needX = static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x;
    float needY = static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y;
    Vector2 align = AnchorFractions(childAlignment);
    // A block larger than the space gives a negative remainder, so a centred one spills equally
    // over both sides.
    float startX = padding.left + (width - needX) * align.x;
    float startY = padding.top + (height - needY) * (1 - align.y);

    bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int cx, cy;
        if (startAxis == Axis::Horizontal) {
            // With 3 columns in use, child 4 lands in column 1 of row 1. Filling down columns
            // swaps the roles of quotient and remainder.
            cx = i % usedX;
            cy = i / usedX;
        } else {
            cx = i / usedY;
            cy = i % usedY;
        }
        // Mirrors the cell within the used block, so from a right-hand corner child 0 takes the
        // last used column and the block itself stays put.
        if (right) cx = usedX - 1 - cx;
        if (lower) cy = usedY - 1 - cy;
        Place(children[static_cast<std::size_t>(i)], r,
              startX + static_cast<float>(cx) * (cellSize.x + spacing.x),
              startY + static_cast<float>(cy) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace engine
