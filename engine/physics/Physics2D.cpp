/*
 * Answers point queries by filtering a world's registered colliders and sorting the hits so that
 * the topmost comes first. OverlapPoint runs the same full query and takes the front element, so
 * both agree on what is on top. Ties in depth are settled by HierarchyBefore, which compares scene
 * handles and then sibling positions from the root down.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/ComponentRegistry.h"

namespace engine {
namespace {
// Sibling indices from root to object: the third child of the first root gives {0, 2}, which sorts
// after its parent {0} and before the next root {1}.
std::vector<int> HierarchyPath(const GameObject* g) {
    std::vector<int> path;
    for (; g; g = g->Parent()) path.push_back(g->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

bool Physics2D::HierarchyBefore(const GameObject* a, const GameObject* b) {
    if (a == b) return false;
    int sa = a->GetScene() ? a->GetScene()->Handle() : 0;
    int sb = b->GetScene() ? b->GetScene()->Handle() : 0;
    if (sa != sb) return sa < sb;
    // Lexicographic order of sibling-index paths; an ancestor (a prefix) comes first.
    return HierarchyPath(a) < HierarchyPath(b);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask, World* w) {
    std::vector<Collider2D*> hits;
    if (!w) w = World::Current();
    if (!w) return hits;
    for (Collider2D* c : ComponentRegistry<Collider2D>::Of(*w).Live()) {
        if (!c->IsActiveAndEnabled()) continue;
        int layer = c->GetGameObject()->Layer();
        // The range check comes first because shifting by a negative or too large layer is
        // undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        if (c->ContainsPoint(point)) hits.push_back(c);
    }
    std::stable_sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->GetTransform()->Position().z, zb = b->GetTransform()->Position().z;
        if (za != zb) return za < zb;
        // The arguments are swapped so that the object later in the hierarchy sorts ahead.
        return HierarchyBefore(b->GetGameObject(), a->GetGameObject());
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, World* w) {
    auto hits = OverlapPointAll(point, layerMask, w);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
