/*
 * Gives graphics a rect transform, a drawn colour and a pointer hit test. A screen point is mapped
 * to world space through the graphic's rectangle and then takes the same path as a point the
 * caller has already mapped. Canvas, rectangle and group alpha are looked up on each call, not
 * stored.
 */
#include "engine/ui/Graphic.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::OnCreated() {
    GameObject* go = GetGameObject();
    // Replaces the transform only where it is not yet a rect transform, so a second graphic on the
    // object keeps the existing layout.
    if (!RectOf(go)) go->ReplaceTransform(std::make_unique<RectTransform>(go));
}

RectTransform* Graphic::Rect() const {
    return RectOf(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::EffectiveColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= Clamp01(crossFadeAlpha) * CanvasGroup::AlphaAt(GetGameObject());
    return c;
}

bool Graphic::HitsScreenPoint(Vector2 screen) const {
    RectTransform* rt = Rect();
    Vector3 world;
    return rt && rt->ScreenToWorldPoint(screen, world) && HitsWorldPoint(world);
}

bool Graphic::HitsWorldPoint(Vector3 world) const {
    auto inside = [&world](const RectTransform* rt) {
        // A rectangle scaled to nothing covers no point (its inverse would map every point into it).
        Vector3 s = rt->LossyScale();
        if (s.x == 0 || s.y == 0) return false;
        Vector3 l = rt->InverseTransformPoint(world);
        return rt->LocalRect().Contains({l.x, l.y});
    };
    RectTransform* rt = Rect();
    if (!rt || !inside(rt)) return false;
    // Starts at the graphic's own object, so a mask beside it clips it too, and climbs to the root
    // without stopping at canvases. A mask without a rect transform clips nothing.
    for (const GameObject* g = GetGameObject(); g; g = g->Parent()) {
        auto* m = g->GetComponent<Mask>();
        if (m && m->IsActiveAndEnabled()) {
            RectTransform* mr = RectOf(g);
            if (mr && !inside(mr)) return false;
        }
    }
    return true;
}

}  // namespace engine
