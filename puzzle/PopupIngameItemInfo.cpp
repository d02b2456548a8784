#include "puzzle/PopupIngameItemInfo.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/PopupLevelLook.h"
#include "puzzle/UIManager_InGame.h"
#include "ui/PopupList.h"

namespace {

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupIngameItemInfo>(w, "PopupIngameItemInfo");
    // No dimming and no blocker: the board stays pressable under it. The panel lies over the top bar's
    // level and coins, clear of the goal cards, the board, the timer and the item button that disarms.
    p->DoBackBlur = false;
    // No slide either: a sliding panel would pass over the board.
    p->ShowOpenCloseTweenEffect = false;
    p->UseClosingByBlocker = false;
    engine::GameObject* panel =
        PopupLook::Panel(w, p->GetGameObject(), "MainView", {380, 90}, {-74, 592}, engine::Color(1, 1, 1, 1));
    p->MainView = panel;
    p->_txtTitle = PopupLook::Label(w, panel, "TextTitle", "", "ITEM_HAMMER_NAME", 26, {-28, 22}, {300, 34});
    p->_txtTitle->color = PopupLevelLook::kTitle;
    p->_txtDesc = PopupLook::Label(w, panel, "TextDesc", "", "ITEM_HAMMER_INFO", 20, {-28, -17}, {300, 44});
    for (engine::Text* t : {p->_txtTitle.Get(), p->_txtDesc.Get()}) {
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 13;
        t->resizeTextMaxSize = t->fontSize;
    }
    engine::Ref<PopupIngameItemInfo> self(p);
    engine::Button* close = PopupLook::CloseButton(w, panel, {155, 0}, {56, 56}, [self] {
        if (self) self->OnEventClose();
    });
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupIngameItemInfo::OnEventClose() {
    // The HUD's close asks this popup to close again; once is enough. It runs first, while this popup is
    // still on top, so it also puts the board camera back.
    if (closing_ || IsClosed()) return;
    closing_ = true;
    UIManager_InGame::Instance()->CloseItemInfo();
    Popup::OnEventClose();
}

void PopupIngameItemInfo::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupIngameItemInfo, "PopupIngameItemInfo", Build);
}
