/*
 * Derives a rectangle's position, size and corners on demand from its anchors, pivot, anchored
 * position and size delta, and maps points between screen, world and local space. Size and
 * position both start from the parent's rectangle, which is derived the same way, so a query walks
 * up the chain of rect transforms and keeps no cached result. World corners feed the bounds
 * queries, while a screen point goes onto the rectangle's plane and then into local space for hit
 * tests.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

Rect RectTransform::ParentRect() const {
    Transform* p = Parent();
    // The cast also gives null for a null parent, so a root element gets the same empty rectangle
    // as one under a plain transform.
    auto* rp = dynamic_cast<RectTransform*>(p);
    return rp ? rp->LocalRect() : Rect{};
}

// For a parent spanning x -100 to 100, anchors 0 and 1 with pivot 0.25 give -100 + 200 * 0.25 =
// -50.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 size{pr.width, pr.height};
    Vector2 origin{pr.x, pr.y};
    Vector2 amin = origin + Mul(anchorMin_, size);
    Vector2 amax = origin + Mul(anchorMax_, size);
    return amin + Mul(amax - amin, pivot_);
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

// Inverse of LocalPosition under the current anchors, pivot and parent size. Changing any of those
// later keeps the anchored position, so the local position moves.
void RectTransform::SetLocalPosition(Vector3 p) {
    anchoredPosition_ = Vector2{p.x, p.y} - AnchorReference();
    localZ_ = p.z;
}

// Anchors 0.25 to 0.75 in a parent 200 wide with a delta of -20 give 100 - 20 = 80. With
// coinciding anchors the delta is the whole size.
Vector2 RectTransform::Size() const {
    Rect pr = ParentRect();
    return Mul(anchorMax_ - anchorMin_, {pr.width, pr.height}) + sizeDelta_;
}

Rect RectTransform::LocalRect() const {
    Vector2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

// Shrinking by d while moving the pivot by d * (1 - pivot) leaves OffsetMax unchanged. With pivot
// 0.5, size 100 and position 0, setting -30 gives d = 20, size 80 and position 10, so the upper
// offset is still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - d;
    anchoredPosition_ = anchoredPosition_ + Mul(d, Vector2{1, 1} - pivot_);
}

// Mirror of SetOffsetMin: the pivot moves by d * pivot, which keeps OffsetMin fixed.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + d;
    anchoredPosition_ = anchoredPosition_ + Mul(d, pivot_);
}

// Solves Size for the delta: a size of 150 across a parent 200 wide with anchors 0 to 1 stores
// -50. The result holds for the parent's present size; a stretched element still resizes with its
// parent afterwards.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    if (axis == 0)
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

namespace {
// Maps all four corners, because after a rotation any of them can be the extreme one.
template <class F>
Rect Bounds(const std::array<Vector3, 4>& corners, F&& map) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector3& c : corners) {
        Vector3 p = map(c);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

Canvas* RectTransform::RootCanvas() const {
    Canvas* c = GetGameObject()->GetComponentInParent<Canvas>();
    return c ? c->RootCanvas() : nullptr;
}

Camera* RectTransform::EventCamera() const {
    Canvas* c = RootCanvas();
    return c ? c->EventCamera() : nullptr;
}

Rect RectTransform::CanvasRect() const {
    Canvas* c = RootCanvas();
    Transform* ct = c ? c->GetTransform() : nullptr;
    // Without a canvas the corners stay in world space.
    return Bounds(WorldCorners(), [ct](Vector3 p) { return ct ? ct->InverseTransformPoint(p) : p; });
}

Vector3 RectTransform::WorldToScreenPoint(Vector3 world) const {
    Camera* cam = EventCamera();
    return cam ? cam->WorldToScreenPoint(world) : world;
}

Rect RectTransform::ScreenRect() const {
    return Bounds(WorldCorners(), [this](Vector3 p) { return WorldToScreenPoint(p); });
}

bool RectTransform::ScreenToWorldPoint(Vector2 screen, Vector3& world) const {
    Camera* cam = EventCamera();
    if (!cam) {
        // Overlay space: world x, y are screen pixels; the point lies on the rectangle's plane.
        world = {screen.x, screen.y, Position().z};
        return true;
    }
    // Orthographic rays run along z, so the plane point only needs the plane's depth.
    Vector3 onNear = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {onNear.x, onNear.y, Position().z};
    return true;
}

bool RectTransform::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
    Vector3 w;
    if (!ScreenToWorldPoint(screen, w)) return false;
    Vector3 l = InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocalPoint(screen, local) && LocalRect().Contains(local);
}

GameObject* CreateUIObject(World& w, std::string name, GameObject* parent) {
    GameObject* go = w.CreateGameObject(std::move(name), parent);
    auto rt = std::make_unique<RectTransform>(go);
    // Taken before the move, which leaves rt empty.
    RectTransform* raw = rt.get();
    go->ReplaceTransform(std::move(rt));
    // A fresh element sits on its anchors, whatever the parent's pivot.
    raw->SetLocalPosition({raw->AnchorReference().x, raw->AnchorReference().y, 0});
    return go;
}

RectTransform* RectOf(const GameObject* go) {
    return go ? go->GetTransformAs<RectTransform>() : nullptr;
}

}  // namespace engine
