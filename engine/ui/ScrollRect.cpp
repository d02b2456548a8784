/*
 * Moves a content rectangle behind a view in two ways: a drag places it from positions noted when
 * the drag began, and a late frame step springs it back or lets it coast when no drag is on. Both
 * measure overshoot in the view's local space with CalculateOffset and write through
 * SetContentPosition, which leaves disabled axes alone. During a drag the frame step also turns
 * the content's motion into a velocity, so the content can carry on after release.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The caller must keep velocity between steps, since it is both read and updated here.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A rational approximation of e^-x that stays between 0 and 1 for any non-negative step, so a
    // long frame does not blow up.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // A step that reaches or passes the target ends exactly on it with zero velocity. Going from 0
    // to 10, a result of 10.3 becomes 10.
    if ((originalTarget - current > 0) == (out > originalTarget)) {
        out = originalTarget;
        velocity = dt > 0 ? (out - originalTarget) / dt : 0;
    }
    return out;
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectOf(GetGameObject());
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->LocalRect() : Rect{};
}

// Goes through world space, so the bounds hold even when content and view differ in scale or
// rotation.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector3 w : c->WorldCorners()) {
        Vector3 p = v->InverseTransformPoint(w);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// With a view of 0 to 100 and content of 0 to 300, a delta of 30 exposes the low edge and gives
// -30; a delta of -220 puts the high end at 80 and gives 20. Once small content is grown to view
// size, at most one edge can be exposed, so the order of the two tests does not matter.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view = ViewBounds();
    Rect c = ContentBounds();
    RectTransform* ct = content.Get();
    Vector2 pivot = ct ? ct->Pivot() : Vector2{0.5f, 0.5f};
    // Content smaller than the view counts as view-sized, grown around its pivot.
    auto axis = [](float cMin, float cSize, float vMin, float vSize, float pv, float d) {
        if (cSize < vSize) {
            float excess = vSize - cSize;
            cMin -= excess * pv;
            cSize = vSize;
        }
        float lo = cMin + d, hi = cMin + cSize + d;
        if (lo > vMin) return vMin - lo;
        if (hi < vMin + vSize) return vMin + vSize - hi;
        return 0.0f;
    };
    if (horizontal) offset.x = axis(c.x, c.width, view.x, view.width, pivot.x, delta.x);
    if (vertical) offset.y = axis(c.y, c.height, view.y, view.height, pivot.y, delta.y);
    return offset;
}

// Resistance grows with distance and the result stays below the view size: 100 past the edge of a
// view of 100 gives about 35.5. The sign follows the input.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 cur = c->AnchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect view = ViewBounds(), c = ContentBounds();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content that fits has no scroll range, so this branch also avoids dividing by zero.
        if (cSize <= vSize) return cMin > vMin ? 1.0f : 0.0f;
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(c.x, c.width, view.x, view.width), axis(c.y, c.height, view.y, view.height)};
}

// Shifts the content by the gap between its wanted and present low edge: n = 0.25 with content 300
// and view 100 puts that edge 50 below the view's. Velocity is cleared so that coasting does not
// carry it off again.
void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* ct = content.Get();
    if (!ct) return;
    Rect view = ViewBounds(), c = ContentBounds();
    Vector2 pos = ct->AnchoredPosition();
    if (horizontal) pos.x += view.x - n.x * (c.width - view.width) - c.x;
    if (vertical) pos.y += view.y - n.y * (c.height - view.height) - c.y;
    SetContentPosition(pos);
    velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c) return;
    // Measured in the view's space, which does not move with the content. If this fails no drag
    // starts, and the later drag and end calls do nothing.
    if (!v->ScreenToLocalPoint(e.position, pointerStartLocal_)) return;
    contentStartPosition_ = c->AnchoredPosition();
    dragging_ = true;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!dragging_ || !v || !c) return;
    Vector2 local;
    if (!v->ScreenToLocalPoint(e.position, local)) return;
    // Worked out from the start of the drag rather than added up per event, so resistance and
    // clamping do not accumulate.
    Vector2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(pos - c->AnchoredPosition());
    pos = pos + offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        // The position now sits on the edge and the offset points back inside, so subtracting lets
        // the content out again by the resisted amount.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

// Ends a drag without raising onEndDrag.
void ScrollRect::OnDeactivated() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::OnLateFrame() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = GetWorld().GetTime().unscaledDeltaTime;
    Vector2 offset = CalculateOffset({});
    Vector2 pos = c->AnchoredPosition();
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        float* p[2] = {&pos.x, &pos.y};
        float* v[2] = {&velocity.x, &velocity.y};
        float o[2] = {offset.x, offset.y};
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && o[a] != 0) {
                float speed = *v[a];
                *p[a] = SmoothDamp(*p[a], *p[a] + o[a], speed, elasticity,
                                   std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1) speed = 0;
                *v[a] = speed;
            } else if (inertia) {
                *v[a] *= std::pow(decelerationRate, dt);
                // Speeds below one unit per second are cut to zero, as the decay alone would never
                // get there.
                if (std::fabs(*v[a]) < 1) *v[a] = 0;
                *p[a] += *v[a] * dt;
            } else {
                *v[a] = 0;
            }
        }
        // The content has not moved yet, so the pending move is passed as the delta to find any
        // overshoot.
        if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - c->AnchoredPosition());
        SetContentPosition(pos);
        // Read back because SetContentPosition may have dropped a disabled axis.
        pos = c->AnchoredPosition();
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 newVelocity = (pos - prevPosition_) / dt;
        // Blends over several frames to smooth uneven pointer motion: a frame of 0.02 s moves
        // velocity 20% of the way, one of 0.1 s or more all the way.
        float t = std::min(1.0f, dt * 10);
        velocity = velocity + (newVelocity - velocity) * t;
    }
    // Comparing with the last frame also catches moves made by other code. The first frame only
    // records the position.
    if (hasPrev_ && pos != prevPosition_) onValueChanged.Invoke(NormalizedPosition());
    prevPosition_ = pos;
    hasPrev_ = true;
}

}  // namespace engine
