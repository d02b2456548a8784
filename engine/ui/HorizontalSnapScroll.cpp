/*
 * Keeps a row of panels laid out in the content and glides the content so that the current panel
 * fills the view. Drags, direct calls and the starting panel all settle on a current index, and
 * the late frame moves the content towards that index's position. While a drag is on, the late
 * frame only measures speed, which the end of the drag reads to tell a flick from a slow pull.
 */
#include "engine/ui/HorizontalSnapScroll.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int HorizontalSnapScroll::PanelCount() const {
    RectTransform* c = content.Get();
    if (!c) return 0;
    int n = 0;
    for (auto& child : c->GetGameObject()->Children())
        if (child->ActiveSelf() && RectOf(child.get())) ++n;
    return n;
}

float HorizontalSnapScroll::PanelPosition(int panel) const {
    RectTransform* v = View();
    // Content moves left to show later panels, hence the minus: panel 2 in a view 720 wide sits at
    // x = -1440.
    return v ? -static_cast<float>(panel) * v->Size().x : 0;
}

void HorizontalSnapScroll::LayoutPanels() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    int n = PanelCount();
    Vector2 view = v->Size();
    // Runs every late frame, so anchors and sizes are rewritten only when the panel count or view
    // width differs from the last layout.
    if (n == laidOutCount_ && view.x == laidOutWidth_) return;
    laidOutCount_ = n;
    laidOutWidth_ = view.x;
    // The content starts at the view's left edge and is n views wide.
    Vector2 pos = c->AnchoredPosition();
    c->SetAnchors({0, 0.5f}, {0, 0.5f});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({view.x * static_cast<float>(n), view.y});
    // Puts back the position read before the anchor, pivot and size changes, so a new layout does
    // not itself scroll the content.
    c->SetAnchoredPosition(pos);
    int i = 0;
    for (auto& child : c->GetGameObject()->Children()) {
        RectTransform* p = RectOf(child.get());
        if (!child->ActiveSelf() || !p) continue;
        p->SetAnchors({0, 0.5f}, {0, 0.5f});
        p->SetPivot({0.5f, 0.5f});
        // Slot centre: with a view 720 wide, panel 1 is centred at 720 x 1.5 = 1080.
        p->SetAnchoredPosition({view.x * (static_cast<float>(i) + 0.5f), 0});
        ++i;
    }
}

void HorizontalSnapScroll::SetCurrent(int panel) {
    int n = PanelCount();
    // The inner max keeps the clamp's range valid with no panels, where the index becomes 0.
    panel = std::clamp(panel, 0, std::max(0, n - 1));
    if (panel == current_) return;
    current_ = panel;
    onPanelChanged.Invoke(panel);
}

void HorizontalSnapScroll::GoToPanel(int panel) {
    LayoutPanels();
    SetCurrent(panel);
}

void HorizontalSnapScroll::JumpToPanel(int panel) {
    GoToPanel(panel);
    if (RectTransform* c = content.Get())
        c->SetAnchoredPosition({PanelPosition(current_), c->AnchoredPosition().y});
    velocity = {};
}

void HorizontalSnapScroll::OnBeginDrag(PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    if (RectTransform* c = content.Get()) dragStartX_ = c->AnchoredPosition().x;
}

void HorizontalSnapScroll::OnEndDrag(PointerEventData& e) {
    // Read before the base call, which may end the drag state.
    bool was = dragging_;
    ScrollRect::OnEndDrag(e);
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!was || !c || !v) return;
    float moved = c->AnchoredPosition().x - dragStartX_;
    float width = v->Size().x;
    bool far = width > 0 && std::fabs(moved) > width * changeFraction;
    bool flick = std::fabs(velocity.x) > flickSpeed;
    // Distance outranks speed in choosing the direction. With a view 720 wide and changeFraction
    // 0.2 the limit is 144: a pull of -200 turns to the next panel even if the pointer was
    // flicking back at the end, while -100 turns only with a flick.
    float dir = far ? moved : velocity.x;
    velocity = {};
    if (far || flick) SetCurrent(current_ + (dir < 0 ? 1 : -1));
}

void HorizontalSnapScroll::OnLateFrame() {
    LayoutPanels();
    RectTransform* c = content.Get();
    if (!c) return;
    // Waits for the first panel, so content filled late still gets its starting panel. The event
    // is raised here directly because SetCurrent would stay silent when the starting panel is 0.
    if (!started_ && PanelCount() > 0) {
        started_ = true;
        int n = PanelCount();
        current_ = std::clamp(startingPanel, 0, n - 1);
        c->SetAnchoredPosition({PanelPosition(current_), c->AnchoredPosition().y});
        onPanelChanged.Invoke(current_);
    }
    float dt = GetWorld().GetTime().unscaledDeltaTime;
    if (dragging_) {
        // Track the drag speed for flicks.
        Vector2 pos = c->AnchoredPosition();
        if (hasPrev_ && dt > 0) {
            Vector2 v = (pos - prevPosition_) / dt;
            // Smooths the speed over several frames: at dt 0.02 a new sample weighs 0.2, and the
            // cap at 1 keeps a long frame from overshooting it.
            velocity = velocity + (v - velocity) * std::min(1.0f, dt * 10);
        }
        prevPosition_ = pos;
        hasPrev_ = true;
        return;
    }
    float target = PanelPosition(current_);
    Vector2 pos = c->AnchoredPosition();
    if (pos.x != target) {
        float x = pos.x + (target - pos.x) * std::min(1.0f, dt * transitionSpeed);
        // Closing a fraction of the gap would hardly ever reach the target exactly, so the last
        // half unit is snapped, which also ends the onValueChanged calls.
        if (std::fabs(x - target) < 0.5f) x = target;
        c->SetAnchoredPosition({x, pos.y});
        onValueChanged.Invoke(NormalizedPosition());
    }
    velocity = {};
    // Kept up to date between drags, so the first frame of a drag measures its speed from where
    // the content last rested.
    prevPosition_ = c->AnchoredPosition();
    hasPrev_ = true;
}

}  // namespace engine
