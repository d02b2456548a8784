/*
 * Starts the button at the negated anchored y and tweens it back to its laid-out y in 0.4 seconds,
 * so a home of -40 begins at 40.
 */
#include "ui/AnimatePopupCloseButton.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void AnimatePopupCloseButton::OnStarted() {
    engine::RectTransform* rt = engine::RectOf(GetGameObject());
    if (!rt) return;
    engine::Vector2 home = rt->AnchoredPosition();
    rt->SetAnchoredPosition({home.x, -home.y});
    engine::Ref<engine::RectTransform> ref(rt);
    engine::Tweens::To<float>(
        GetGameObject(), [ref] { return ref ? ref->AnchoredPosition().y : 0.0f; },
        [ref](float y) {
            // x is read afresh at every step, so a change to it during the slide is kept.
            if (ref) ref->SetAnchoredPosition({ref->AnchoredPosition().x, y});
        },
        home.y, 0.4f);
}
