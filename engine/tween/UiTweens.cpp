/*
 * Wraps single UI properties in getter and setter lambdas and passes them to Tweens::To, which
 * picks the tweener by value type. The lambdas hold raw component pointers, so they rely on the
 * bound target to end the tween when the component goes. Graphic, canvas group and image tweens
 * are bound to the component itself, rectangle tweens to its game object.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::UiTweens {

namespace {
// Rect tweens belong to the rectangle's object, as transform tweens do, so Tweens::Kill(rect) stops them.
const Object* Owner(const RectTransform* rt) {
    return rt ? static_cast<const Object*>(rt->GetGameObject()) : nullptr;
}
}  // namespace

// Writes alpha alone, so other code may change the red, green and blue during the fade.
Tween Fade(Graphic* g, float to, float duration) {
    return Tweens::To<float>(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration);
}

Tween Fade(CanvasGroup* group, float to, float duration) {
    return Tweens::To<float>(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration);
}

// Writes the whole colour, alpha included, so a Fade on the same graphic would compete with it for
// alpha.
Tween ColorTo(Graphic* g, Color to, float duration) {
    return Tweens::To<Color>(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

Tween Fill(Image* image, float to, float duration) {
    return Tweens::To<float>(
        image, [image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); }, to,
        duration);
}

Tween AnchorPos(RectTransform* rt, Vector2 to, float duration) {
    return Tweens::To<Vector2>(
        Owner(rt), [rt] { return rt->AnchoredPosition(); }, [rt](Vector2 p) { rt->SetAnchoredPosition(p); },
        to, duration);
}

Tween AnchorPosX(RectTransform* rt, float to, float duration) {
    return Tweens::To<float>(
        Owner(rt), [rt] { return rt->AnchoredPosition().x; },
        [rt](float x) {
            // The current y is read at each write, so an AnchorPosY tween can run alongside
            // without being undone.
            rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
        },
        to, duration);
}

Tween AnchorPosY(RectTransform* rt, float to, float duration) {
    return Tweens::To<float>(
        Owner(rt), [rt] { return rt->AnchoredPosition().y; },
        [rt](float y) {
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
        },
        to, duration);
}

Tween SizeDelta(RectTransform* rt, Vector2 to, float duration) {
    return Tweens::To<Vector2>(
        Owner(rt), [rt] { return rt->SizeDelta(); }, [rt](Vector2 s) { rt->SetSizeDelta(s); }, to, duration);
}

}  // namespace engine::UiTweens
