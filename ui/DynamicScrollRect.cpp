/*
 * Shows a long list through a small set of reused objects. Init lays them out and sizes the
 * content for the whole list; after that each late frame compares the scrolled position with the
 * window described by viewStartPosition and viewListSize. When the view passes one end of that
 * window, objects are taken from the other end, offered to eventObject for refilling and placed at
 * their new indices. listStartIndex and viewStartPosition step together, one line at a time.
 */
#include "ui/DynamicScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace Tavimor::UI::Ext {

namespace {
// Rounds up, so a part-filled last line counts as a whole one: 10 items at 4 per line give (10 +
// 3) / 4 = 3.
int Lines(int count, int perLine) {
    return perLine > 0 ? (count + perLine - 1) / perLine : count;
}
float AlongOf(engine::Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// Replaces the references to earlier objects without destroying them; RemoveAllListObjects does
// that.
void DynamicScrollRect::Init(IEventDynamicScrollRect* eventObject_,
                             const std::vector<engine::GameObject*>& first, int maxListCount, float itemSize,
                             float itemSpacing, int eachLineCount_, float itemAnotherSize,
                             float itemAnotherSpacing, float itemAnotherOffset, float addContentSize) {
    eventObject = eventObject_;
    listObjects.assign(first.begin(), first.end());
    listMaxCount = maxListCount;
    eachLineCount = std::max(1, eachLineCount_);
    // The spacing is folded in, so ItemSize is the step from one line to the next: 100 with a
    // spacing of 10 gives 110.
    ItemSize = itemSize + itemSpacing;
    ItemAnotherSize = itemAnotherSize + itemAnotherSpacing;
    itemAnotherOffset_ = itemAnotherOffset;
    itemSpacing_ = itemSpacing;
    _t = engine::RectOf(GetGameObject());
    if (engine::RectTransform* c = content.Get()) {
        c->SetSizeDelta(
            Along(addContentSize + ItemSize * static_cast<float>(Lines(maxListCount, eachLineCount))));
        // Scrolls back to the start along the axis and keeps the other coordinate.
        engine::Vector2 p = c->AnchoredPosition();
        c->SetAnchoredPosition(Axis() == 0 ? engine::Vector2{p.x, 0} : engine::Vector2{0, p.y});
    }
    for (std::size_t i = 0; i < listObjects.size(); ++i) Place(listObjects[i].Get(), static_cast<int>(i));
    viewListSize = ItemSize * static_cast<float>(Lines(static_cast<int>(listObjects.size()), eachLineCount));
    viewStartPosition = 0;
    listStartIndex = 0;
    firstListCount = static_cast<int>(listObjects.size());
    init = true;
}

void DynamicScrollRect::Place(engine::GameObject* go, int index) const {
    engine::RectTransform* rt = go ? engine::RectOf(go) : nullptr;
    if (!rt) return;
    float along =
        Direction() * itemSpacing_ + ItemSize * Direction() * static_cast<float>(index / eachLineCount);
    float across = itemAnotherOffset_ + ItemAnotherSize * static_cast<float>(index % eachLineCount);
    rt->SetAnchoredPosition(Along(along) + Across(across));
}

float DynamicScrollRect::ViewSize() const {
    engine::RectTransform* v = viewport ? viewport.Get() : engine::RectOf(GetGameObject());
    return v ? AlongOf(v->Size(), Axis()) : 0;
}

// Turns the content's offset into a distance that grows as the list scrolls forward, whichever way
// the axis runs: y = 300 in a vertical list and x = -300 in a horizontal one both give 300.
float DynamicScrollRect::ScrolledPosition() const {
    engine::RectTransform* c = content.Get();
    return c ? ReverseDirection() * AlongOf(c->AnchoredPosition(), Axis()) : 0;
}

void DynamicScrollRect::RemoveAllListObjects() {
    for (auto& o : listObjects)
        if (engine::GameObject* go = o.Get()) GetWorld().Destroy(go);
    listObjects.clear();
    listStartIndex = 0;
    viewStartPosition = 0;
    viewListSize = 0;
    // Stops OnLateFrame from recycling until Init runs again.
    init = false;
}

engine::GameObject* DynamicScrollRect::GetFirstListItem() const {
    return listObjects.empty() ? nullptr : listObjects.front().Get();
}

// One line from the start of the window to its end; false when no index is left past the end.
bool DynamicScrollRect::OnListAtEnd() {
    int count = static_cast<int>(listObjects.size());
    int next = listStartIndex + count;
    if (next >= listMaxCount || count < eachLineCount) return false;
    for (int j = 0; j < eachLineCount && next + j < listMaxCount; ++j) {
        engine::GameObject* leaving = listObjects.front().Get();
        listObjects.erase(listObjects.begin());
        engine::GameObject* shown = eventObject ? eventObject->GetReplaceObject(leaving, next + j) : leaving;
        // Without an answer the leaving object itself is placed at the new index.
        if (!shown) shown = leaving;
        if (shown) {
            shown->GetTransform()->SetAsLastSibling();
            Place(shown, next + j);
        }
        listObjects.emplace_back(shown);
    }
    listStartIndex += eachLineCount;
    viewStartPosition += ItemSize;
    return true;
}

bool DynamicScrollRect::OnListAtStart() {
    if (listStartIndex <= 0 || static_cast<int>(listObjects.size()) < eachLineCount) return false;
    int first = listStartIndex - eachLineCount;
    // Runs backwards because each object is put in at the front: for a line starting at 6 with 3
    // per line, 8, 7 and 6 go in, leaving 6, 7, 8. The sibling order is built the same way.
    for (int j = eachLineCount - 1; j >= 0; --j) {
        engine::GameObject* leaving = listObjects.back().Get();
        listObjects.pop_back();
        engine::GameObject* shown = eventObject ? eventObject->GetReplaceObject(leaving, first + j) : leaving;
        if (!shown) shown = leaving;
        if (shown) {
            shown->GetTransform()->SetSiblingIndex(0);
            Place(shown, first + j);
        }
        listObjects.insert(listObjects.begin(), shown);
    }
    listStartIndex = first;
    viewStartPosition -= ItemSize;
    return true;
}

void DynamicScrollRect::OnLateFrame() {
    engine::ScrollRect::OnLateFrame();
    engine::RectTransform* c = content.Get();
    // A step of zero would never move the window, so it is turned away here along with a list that
    // has not been set up.
    if (!init || !c || AlongOf(c->Size(), Axis()) <= 0 || ItemSize <= 0) return;
    float view = ViewSize();
    // Bounded so a wild jump cannot spin; each pass moves the window one line.
    for (int guard = 0; guard < listMaxCount; ++guard) {
        float scrolled = ScrolledPosition();
        // With a view of 500 and a window from 0 to 660, a scroll of 170 reaches 670, so one line
        // of 110 moves and the window becomes 110 to 770.
        if (scrolled + view > viewStartPosition + viewListSize) {
            if (!OnListAtEnd()) break;
        } else if (scrolled < viewStartPosition) {
            if (!OnListAtStart()) break;
        } else {
            break;
        }
    }
}

}  // namespace Tavimor::UI::Ext
