#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A 2D shape on its object's layer, in the object's local space (so it moves, turns and scales with the
// object). Switching the component off takes it out of every query.
class Collider2D : public Component {
public:
    Vector2 offset{};
    bool isTrigger = false;

    // Whether the world point lies inside the shape (ignores the enabled flag).
    virtual bool ContainsPoint(Vector2 world) const = 0;

protected:
    void OnCreated() override;
    void OnDisposed() override;
    Vector2 ToLocal(Vector2 world) const;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool ContainsPoint(Vector2 world) const override;
};

// A circle; under a non-uniform scale its radius follows the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool ContainsPoint(Vector2 world) const override;
};

// One or more closed outlines; a point inside any of them (even-odd rule per outline) is inside.
class PolygonCollider2D : public Collider2D {
public:
    int PathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int n) { paths_.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }
    const std::vector<Vector2>& GetPath(int i) const;
    void SetPath(int i, std::vector<Vector2> points);
    bool ContainsPoint(Vector2 world) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
