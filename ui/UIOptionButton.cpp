#include "ui/UIOptionButton.h"

#include "core/SceneControlManager.h"
#include "lobby/PopupSetting.h"
#include "lobby/SceneLobby.h"
#include "ui/PopupManager.h"

void UIOptionButton::OnPressMainButton() {
    SceneControlManager* scenes = SceneControlManager::Instance();
    if (!scenes) return;
    // The bars of the Game scene and of the lobby carry this button; no other scene has one.
    bool lobby = dynamic_cast<SceneLobby*>(scenes->CurrentScene.Get()) != nullptr;
    if (scenes->CurrentSceneType != SceneType::Game && !lobby) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    if (auto* settings = popups->CreateAs<PopupSetting>(PopupType::PopupSetting))
        settings->Open(optionMenuType);
}
