/*
 * Converts points between world, viewport and screen space for an orthographic camera, and finds
 * the cameras of a world. Viewport space is the hub: conversions between world and screen are
 * composed of two steps through it. The world scale depends on HalfExtents, which takes its aspect
 * from PixelRect, so a change of screen size or of rect shows in the next conversion. Cameras
 * enter a per-world registry when created and leave it when disposed; the lookups walk that
 * registry.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/ComponentRegistry.h"

namespace engine {
namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
// Turns counterclockwise about z and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Registration ignores the active state, so the lookups have to filter for it themselves.
void Camera::OnCreated() {
    ComponentRegistry<Camera>::Of(GetWorld()).Add(this);
}
void Camera::OnDisposed() {
    ComponentRegistry<Camera>::Of(GetWorld()).Remove(this);
}

Rect Camera::PixelRect() const {
    // The world's screen is asked for only when the camera sits on an object; otherwise
    // Screen::Get() stands in.
    const Screen& s = GetGameObject() ? Screen::Of(GetWorld()) : Screen::Get();
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
    Rect p = PixelRect();
    // A rect without height would divide by zero, so it counts as square.
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    return {orthographicSize * Aspect(), orthographicSize};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = GetTransform();
    // Position comes off first, then the turn is undone; the other order would rotate about the
    // world origin.
    Vector3 local = Rotate(world - t->Position(), -t->RotationZ());
    Vector2 half = HalfExtents();
    // With half extent 5, a local 2.5 gives 2.5 / 10 + 0.5 = 0.75; a zero extent maps to the
    // centre.
    auto norm = [](float v, float h) { return h == 0 ? 0.5f : v / (2 * h) + 0.5f; };
    return {norm(local.x, half.x), norm(local.y, half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Transform* t = GetTransform();
    Vector2 half = HalfExtents();
    Vector3 local{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z};
    // Reverses WorldToViewportPoint, so it rotates before adding the position.
    return Rotate(local, t->RotationZ()) + t->Position();
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect p = PixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect p = PixelRect();
    auto norm = [](float v, float o, float size) { return size == 0 ? 0.0f : (v - o) / size; };
    return {norm(screen.x, p.x, p.width), norm(screen.y, p.y, p.height), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

bool Camera::ContainsScreenPoint(Vector2 screen) const {
    return PixelRect().Contains(screen);
}

Camera* Camera::Main(World* w) {
    if (!w) w = World::Current();
    if (!w) return nullptr;
    for (Camera* c : ComponentRegistry<Camera>::Of(*w).Live())
        if (c->IsActiveAndEnabled() && c->GetGameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllByDepth(World* w) {
    std::vector<Camera*> out;
    if (!w) w = World::Current();
    if (!w) return out;
    for (Camera* c : ComponentRegistry<Camera>::Of(*w).Live())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Stability keeps registry order among cameras of equal depth.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// Without a camera, x = 960 on a screen 1920 wide gives 0.5.
Vector3 WorldToViewport(const Camera* camera, Vector3 world) {
    if (camera) return camera->WorldToViewportPoint(world);
    const Screen& s = Screen::Get();
    auto norm = [](float v, int size) { return size > 0 ? v / static_cast<float>(size) : 0.0f; };
    return {norm(world.x, s.width), norm(world.y, s.height), world.z};
}

Vector3 ViewportToWorld(const Camera* camera, Vector3 viewport) {
    if (camera) return camera->ViewportToWorldPoint(viewport);
    const Screen& s = Screen::Get();
    return {viewport.x * static_cast<float>(s.width), viewport.y * static_cast<float>(s.height), viewport.z};
}

}  // namespace engine
