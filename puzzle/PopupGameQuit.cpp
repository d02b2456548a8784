/*
 * Asks whether to leave a running level and carries out the answer. Build lays out the panel and
 * its two buttons, whose handlers lead to OnPressGameQuit and OnEventClose. Both methods test and
 * set decided_, so the first answer wins: quitting takes a heart and loads the lobby, while
 * staying clears the game-end flag and closes the popup.
 */
#include "puzzle/PopupGameQuit.h"

#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "puzzle/GameManager.h"
#include "puzzle/PopupLevelLook.h"
#include "ui/PopupList.h"
#include "ui/SoundSFX.h"

namespace {

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupGameQuit>(w, "PopupGameQuit");
    PopupLevelLook::Frame(w, p, {600, 480}, "", "COMMON_QUIT");
    engine::GameObject* panel = p->MainView.Get();
    PopupLook::Label(w, panel, "TextDesc", "", "POPUP_GAME_QUIT_DESC", 28, {0, 40}, {520, 120});
    engine::Ref<PopupGameQuit> self(p);
    engine::Button* quit = PopupLook::Button(w, panel, "ButtonQuit", "", "COMMON_QUIT", {-130, -130},
                                             {240, 100}, PopupLevelLook::kStop, [self] {
                                                 if (self) self->OnPressGameQuit();
                                             });
    engine::Button* stay = PopupLook::Button(w, panel, "ButtonCancel", "", "POPUP_GAME_QUIT_CANCEL",
                                             {130, -130}, {240, 100}, PopupLevelLook::kPlay, [self] {
                                                 if (self) self->OnEventClose();
                                             });
    p->ListTweenObjects.emplace_back(quit->GetGameObject());
    p->ListTweenObjects.emplace_back(stay->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupGameQuit::OnPressGameQuit() {
    if (decided_ || IsClosed()) return;
    // Set before the heart is taken, so a second press during the scene change cannot take
    // another. _isGameEnd is left as it is on this path.
    decided_ = true;
    SoundSFX::Play(SFXIndex::ButtonClick);
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->DecreaseHeart(player->CurrentLevelNo);
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
}

void PopupGameQuit::OnEventClose() {
    if (decided_ || IsClosed()) return;
    decided_ = true;
    SoundSFX::Play(SFXIndex::ButtonClick);
    GameManager::Instance()->_isGameEnd = false;
    // The base version is named outright: a plain call would come back to this override and stop
    // at decided_, leaving the popup open.
    Popup::OnEventClose();
}

void PopupGameQuit::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupGameQuit, "PopupGameQuit", Build);
}
