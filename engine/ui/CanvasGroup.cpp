#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
namespace {
template <class F>
void Walk(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g; g = g->Parent()) {
        bool stop = false;
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->IsActiveAndEnabled()) continue;
            if (!f(*cg)) return;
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
    Walk(go, [&on](const CanvasGroup& cg) { return on = cg.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool on = true;
    Walk(go, [&on](const CanvasGroup& cg) { return on = cg.blocksRaycasts; });
    return on;
}

}  // namespace engine
