#include "ui/UIOptionButton.h"

#include "core/SceneControlManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

void UIOptionButton::OnPressMainButton() {
    SceneControlManager* scenes = SceneControlManager::Instance();
    // Outside the Game scene the button belongs to the lobby's bar, whose scene root opens the popup; no
    // other scene has one.
    if (!scenes || scenes->CurrentSceneType != SceneType::Game) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    if (Popup* settings = popups->Create(PopupType::PopupSetting)) settings->BaseOpen();
}
