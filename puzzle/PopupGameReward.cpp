#include "puzzle/PopupGameReward.h"

#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerItemIndex.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "puzzle/PopupLevelLook.h"
#include "puzzle/SpecManager.h"
#include "puzzle/VrenData.h"
#include "ui/PopupList.h"

namespace {

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupGameReward>(w, "PopupGameReward");
    p->UseClosingByBlocker = false;
    PopupLevelLook::Frame(w, p, {600, 520}, "Level cleared!", "");
    engine::GameObject* panel = p->MainView.Get();
    p->_level = PopupLook::Label(w, panel, "TextLevel", "LEVEL 1", "", 36, {0, 80}, {520, 60});
    PopupLook::Label(w, panel, "TextReward", "Stars for your home are on their way", "", 26, {0, 10},
                     {520, 60});
    engine::Ref<PopupGameReward> self(p);
    engine::Button* ok = PopupLook::Button(w, panel, "ButtonOK", "OK", "COMMON_OK", {0, -150}, {300, 100},
                                           PopupLevelLook::kPlay, [self] {
                                               if (self) self->OnPressExitToLobby();
                                           });
    p->ListTweenObjects.emplace_back(ok->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupGameReward::OnStarted() {
    _isClick = false;
    if (engine::Text* t = _level.Get())
        t->text = "LEVEL " + std::to_string(PlayerDataManager::Instance()->CurrentLevelNo);
}

void PopupGameReward::OnPressExitToLobby() {
    if (!_isClick) Popup::OnEventClose();
    ExitToLobby();
}

void PopupGameReward::OnEventClose() {
    OnPressExitToLobby();
}

void PopupGameReward::ExitToLobby() {
    if (_isClick) return;
    _isClick = true;
    PlayerDataManager* player = PlayerDataManager::Instance();
    VrenData::SendGameClearEvent(player->CurrentLevelNo);
    if (SpecManager::MaxLevel() >= player->GetCurrentLevel()) {
        const LevelSpec* row = SpecManager::GetLevelSpec(player->CurrentLevelNo);
        int star = row ? row->star : 0;
        player->CurrentLevelNo += 1;
        player->SaveCurrentLevel();
        player->SetGameClearReward(0, 1);
        // No counter hold: the held clear reward recorded above is what the lobby's fly-in shows.
        player->RewardServerItem(ServerItemIndex::SoftCoin, star,
                                 AppEventManager::ItemEarnedBy::Level_Clear_Reward, -1, false);
    }
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
}

void PopupGameReward::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupGameClear, "PopupGameReward", Build);
}
