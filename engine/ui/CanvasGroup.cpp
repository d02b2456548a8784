/*
 * Works out a game object's alpha and input state by climbing its parent chain on each call,
 * nothing cached, with one template walk feeding the active, enabled groups to the querying
 * lambda.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
namespace {
template <class F>
void Walk(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g; g = g->Parent()) {
        if (g->IsDestroying()) continue;  // its components are all gone
        bool stop = false;
        for (const auto& comp : g->Components()) {
            auto* cg = dynamic_cast<CanvasGroup*>(comp.get());
            if (!cg || !cg->IsActiveAndEnabled()) continue;
            if (!f(*cg)) return;
            // Recorded but not acted on until the object's other components are visited, so a
            // second group beside this one still counts.
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1;
    Walk(go, [&a](const CanvasGroup& cg) {
        a *= Clamp01(cg.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool on = true;
    // The assignment doubles as the return value, so the first group that is off ends the walk.
    Walk(go, [&on](const CanvasGroup& cg) { return on = cg.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool on = true;
    Walk(go, [&on](const CanvasGroup& cg) { return on = cg.blocksRaycasts; });
    return on;
}

}  // namespace engine
