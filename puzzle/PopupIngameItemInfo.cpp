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
    // No dimming and no blocker: the board stays pressable under it. The panel covers the goal cards,
    // clear of the board.
    p->DoBackBlur = false;
    // No slide either: a sliding panel would pass over the board.
    p->ShowOpenCloseTweenEffect = false;
    p->UseClosingByBlocker = false;
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", {640, 140}, {0, 475},
                                                 engine::Color(1, 1, 1, 0.95f));
    p->MainView = panel;
    p->_txtTitle = PopupLook::Label(w, panel, "TextTitle", "Hammer", "", 36, {-30, 35}, {520, 50});
    p->_txtTitle->color = PopupLevelLook::kTitle;
    p->_txtDesc = PopupLook::Label(w, panel, "TextDesc", "Tap a piece to raise it one level", "", 26,
                                   {-30, -30}, {520, 60});
    engine::Ref<PopupIngameItemInfo> self(p);
    engine::Button* close = PopupLook::CloseButton(w, panel, {280, 35}, {60, 60}, [self] {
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
