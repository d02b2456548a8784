#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class World;

// Point queries against the enabled 2D colliders of active objects.
//
// Topmost first: the collider whose object lies at the lowest world z (nearest the cameras, which look
// along +z); at equal z, the one later in hierarchy order (drawn later: a later sibling, a child over its
// parent, a later scene over an earlier one).
class Physics2D {
public:
    static constexpr int kAllLayers = ~0;

    // The topmost collider at the point whose object layer is in the mask, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers, World* w = nullptr);
    // All of them, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers,
                                                    World* w = nullptr);

    // Whether a is drawn before b in hierarchy order (a scene's roots and each object's children in order,
    // parents before children).
    static bool HierarchyBefore(const GameObject* a, const GameObject* b);
};

}  // namespace engine
