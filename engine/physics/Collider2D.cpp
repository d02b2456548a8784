/*
 * Keeps colliders registered with their world and answers whether a world point lies in a box,
 * circle or polygon. Physics2D walks that registry and calls ContainsPoint on enabled colliders
 * whose layer is in its mask. Box and polygon bring the point into local space through ToLocal,
 * while the circle compares distances in world units.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/ComponentRegistry.h"

namespace engine {

void Collider2D::OnCreated() {
    ComponentRegistry<Collider2D>::Of(GetWorld()).Add(this);
}
void Collider2D::OnDisposed() {
    ComponentRegistry<Collider2D>::Of(GetWorld()).Remove(this);
}

Vector2 Collider2D::ToLocal(Vector2 world) const {
    Transform* t = GetTransform();
    // Taking the object's own z puts the point at the object's depth, so that depth adds nothing
    // to the local x and y.
    Vector3 l = t->InverseTransformPoint({world.x, world.y, t->Position().z});
    return Vector2{l.x, l.y} - offset;
}

bool BoxCollider2D::ContainsPoint(Vector2 world) const {
    Vector3 s = GetTransform()->LossyScale();
    if (s.x == 0 || s.y == 0) return false;
    Vector2 l = ToLocal(world);
    return std::fabs(l.x) <= size.x / 2 && std::fabs(l.y) <= size.y / 2;
}

bool CircleCollider2D::ContainsPoint(Vector2 world) const {
    Transform* t = GetTransform();
    Vector3 s = t->LossyScale();
    // With radius 0.5 and scale (2, -3), this gives 3 and a world radius of 1.5; fabs keeps
    // mirrored objects hittable.
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    Vector3 centre = t->TransformPoint({offset.x, offset.y, 0});
    float dx = world.x - centre.x, dy = world.y - centre.y;
    float r = radius * scale;
    return dx * dx + dy * dy <= r * r;
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int i) const {
    static const std::vector<Vector2> empty;
    return i >= 0 && i < PathCount() ? paths_[static_cast<std::size_t>(i)] : empty;
}

void PolygonCollider2D::SetPath(int i, std::vector<Vector2> points) {
    if (i < 0) return;
    if (i >= PathCount()) SetPathCount(i + 1);
    paths_[static_cast<std::size_t>(i)] = std::move(points);
}

bool PolygonCollider2D::ContainsPoint(Vector2 world) const {
    Vector3 s = GetTransform()->LossyScale();
    if (s.x == 0 || s.y == 0) return false;
    Vector2 p = ToLocal(world);
    for (const auto& path : paths_) {
        bool inside = false;
        // Starting j at the last point closes the outline. For an empty path the subtraction
        // wraps, but the loop body never runs.
        for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const Vector2 &a = path[i], &b = path[j];
            // The first test drops horizontal edges, so the division by b.y - a.y cannot be by
            // zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        if (inside) return true;
    }
    return false;
}

}  // namespace engine
