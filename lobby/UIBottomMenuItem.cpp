/*
 * Reports a tap by its tab type and leaves the choice to the listener; the look changes only when
 * Active or UnActive is called, and both end in Place.
 */
#include "lobby/UIBottomMenuItem.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

void UIBottomMenuItem::OnPressItem() {
    if (IsItemSelect) return;
    OnBottomMenu.Invoke(static_cast<int>(itemType));
}

void UIBottomMenuItem::Active(float x, float width) {
    Place(x, width, true);
}

void UIBottomMenuItem::UnActive(float x, float width) {
    Place(x, width, false);
}

void UIBottomMenuItem::Place(float x, float width, bool on) {
    if (auto* rt = engine::RectOf(GetGameObject())) {
        // A running move is stopped first, so that two tweens never pull the same rect towards
        // different positions. The on and off looks switch at once, without waiting for the glide.
        engine::Tweens::Kill(rt);
        engine::UiTweens::AnchorPosX(rt, x, kMoveSeconds);
    }
    if (engine::RectTransform* parent = trParentBg.Get()) {
        engine::Tweens::Kill(parent);
        engine::UiTweens::AnchorPosX(parent, x, kMoveSeconds);
    }
    if (engine::RectTransform* bg = objbg.Get())
        engine::UiTweens::SizeDelta(bg, {width, kBgHeight}, kMoveSeconds);
    if (engine::GameObject* o = objOn.Get()) o->SetActive(on);
    if (engine::GameObject* o = objOff.Get()) o->SetActive(!on);
}
