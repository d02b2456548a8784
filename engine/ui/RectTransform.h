#pragma once

#include <array>
#include <string>

#include "engine/Transform.h"

namespace engine {

class Camera;
class Canvas;
class World;

// A transform that places a rectangle inside its parent's rectangle. The anchors (normalized points of
// the parent rectangle) give a reference box; the pivot is a normalized point of this rectangle. The
// rectangle's size is the anchor box size plus sizeDelta, and its pivot lies at the anchor reference point
// (the anchor box point at the pivot fraction) plus anchoredPosition. The anchored position is the stored
// value, so an element keeps its place relative to its anchors when the parent resizes. A parent that is
// not a rect transform counts as an empty rectangle at its origin.
class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner) : Transform(owner) {}

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vector2 a) { anchorMax_ = a; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
    float LocalZ() const { return localZ_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    // Lower-left and upper-right corners of the rectangle relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches over the whole parent: anchors 0..1, offsets zero.
    void StretchToParent();

    // The rectangle in local space (origin at the pivot).
    Rect LocalRect() const;
    Vector2 Size() const;
    // World corners: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    // The axis-aligned bounds of the rectangle in the local space of the root canvas (canvas units).
    Rect CanvasRect() const;
    // The axis-aligned bounds of the rectangle on the screen, in pixels.
    Rect ScreenRect() const;

    // The camera through which this rectangle's canvas is seen (nullptr for overlay canvases and for
    // rectangles outside any canvas, whose world space is screen space).
    Camera* EventCamera() const;
    Canvas* RootCanvas() const;
    // A screen point on this rectangle's plane, in its local space; false when it cannot be mapped.
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;
    // A screen point on this rectangle's plane, in world space.
    bool ScreenToWorldPoint(Vector2 screen, Vector3& world) const;
    // Whether the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The reference point of the anchors in the parent's local space.
    Vector2 AnchorReference() const;
    // The parent's rectangle in the parent's local space (empty when the parent is not a rect transform).
    Rect ParentRect() const;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    float localZ_ = 0;
};

// A new object with a rect transform, under parent (nullptr: at the scene root).
GameObject* CreateUIObject(World& w, std::string name, GameObject* parent = nullptr);
// The rect transform of an object, or nullptr.
RectTransform* RectOf(const GameObject* go);

}  // namespace engine
