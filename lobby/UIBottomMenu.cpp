/*
 * Keeps one selected tab and lays the whole row out again whenever it changes. Taps arrive through
 * each item's event and are passed on through DispatchEvent, while a selection made from outside
 * changes the layout silently and ignores IsLock.
 */
#include "lobby/UIBottomMenu.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UIBottomMenuItem.h"
#include "ui/PopupManager.h"

void UIBottomMenu::OnStarted() {
    SelectId = static_cast<int>(eUIBottomMenuType::Home);
    engine::Ref<UIBottomMenu> self(this);
    for (auto& item : listItems)
        if (UIBottomMenuItem* i = item.Get())
            i->OnBottomMenu.Add([self](int tab) {
                if (self) self->ChangeBottomPress(tab);
            });
    ChangeBottomItem();
}

void UIBottomMenu::ChangeBottomPress(int tab) {
    if (IsLock || tab == SelectId) return;
    // The lite tutorial explains the bar while it is on top; the bar waits for it.
    if (PopupManager* popups = PopupManager::InstanceIfAny())
        if (popups->CurrentPopup && popups->CurrentPopupType == PopupType::PopupLiteTutorial) return;
    // The selection and layout are updated before the event, so listeners already see the new
    // SelectId.
    SelectId = tab;
    ChangeBottomItem();
    DispatchEvent.Invoke(tab);
}

void UIBottomMenu::ChangeOutPressBottom(int tab) {
    if (tab == SelectId) return;
    SelectId = tab;
    ChangeBottomItem();
}

void UIBottomMenu::ChangeBottomItem() {
    // The selected tab takes 240 units, the others 120. With the third of five selected, the
    // defaults give centres of -300, -180, 0, 180 and 300.
    float x = BOTTOM_DEFAULT_X;
    for (auto& ref : listItems) {
        UIBottomMenuItem* item = ref.Get();
        if (!item) continue;
        if (static_cast<int>(item->itemType) == SelectId) {
            x += DISTANCE_X / 2;
            item->Active(x, BG_SELECT_WIDTH);
            if (engine::RectTransform* bg = trSelectBg.Get()) {
                engine::Tweens::Kill(bg);
                engine::UiTweens::AnchorPosX(bg, x, 0.35f);
            }
            x += DISTANCE_SELECT_X;
        } else {
            item->UnActive(x, BG_DEFAULT_WIDTH);
            x += DISTANCE_X;
        }
    }
}
