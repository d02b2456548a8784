#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// An orthographic camera looking along +z from its object's position (turned by its z rotation). It shows
// 2 x orthographicSize world units vertically and aspect times that horizontally, inside its viewport rect
// (normalized to the screen). Cameras draw in increasing depth: a higher depth is drawn later, on top.
//
// Three spaces: world; viewport, (0,0) at the bottom left and (1,1) at the top right of the camera's view,
// z the distance in front of the camera; screen, pixels from the bottom left of the screen, z as in viewport.
// Positions are handed between cameras as viewport points.
class Camera : public Component {
public:
    float orthographicSize = 5;
    float depth = 0;
    // Layers this camera draws and raycasts into (bit 1 << layer).
    int cullingMask = ~0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool clearColor = true;
    // The part of the screen it draws into, normalized.
    Rect rect{0, 0, 1, 1};

    Rect PixelRect() const;
    float Aspect() const;
    // Half extents of the view in world units.
    Vector2 HalfExtents() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Whether the screen point falls inside this camera's pixel rect.
    bool ContainsScreenPoint(Vector2 screen) const;

    // The first active camera tagged "MainCamera" (of the current world when none is given), or nullptr.
    static Camera* Main(World* w = nullptr);
    // Active and enabled cameras, in increasing depth (creation order among equals).
    static std::vector<Camera*> AllByDepth(World* w = nullptr);

protected:
    void OnCreated() override;
    void OnDisposed() override;
};

// Viewport conversions through a camera, or, with none, through the screen-space overlay, whose world x
// and y are screen pixels (z is kept as the depth).
Vector3 WorldToViewport(const Camera* camera, Vector3 world);
Vector3 ViewportToWorld(const Camera* camera, Vector3 viewport);

}  // namespace engine
