/*
 * Shows what a cleared level pays, then pays it once and leaves for the lobby. OnStarted fills the
 * labels from PaidStars, and ExitToLobby asks PaidStars again at the payout, so the amount shown
 * and the amount paid follow one rule. The button and OnEventClose both go through
 * OnPressExitToLobby, which runs the base close before the payout. _isClick, set in ExitToLobby,
 * keeps a repeated press from closing or paying twice.
 */
#include "puzzle/PopupGameReward.h"

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerItemIndex.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
    PopupLevelLook::Frame(w, p, {600, 560}, "", "POPUP_GAME_CLEAR_HEAD");
    // Frame sets MainView, so it has to run before this read.
    engine::GameObject* panel = p->MainView.Get();
    p->_level = PopupLook::Label(w, panel, "TextLevel", "", "", 36, {0, 125}, {520, 56});
    // What the clear pays: a star and its count under the caption; the other text when it pays nothing.
    p->_txtReward =
        PopupLook::Label(w, panel, "TextReward", "", "POPUP_GAME_CLEAR_REWARD", 26, {0, 60}, {520, 70});
    p->_txtReward->resizeTextForBestFit = true;
    p->_txtReward->resizeTextMinSize = 16;
    p->_txtReward->resizeTextMaxSize = 26;
    engine::GameObject* reward =
        PopupLook::Panel(w, panel, "Reward", {200, 76}, {0, -20}, engine::Color(0.99f, 0.9f, 0.55f, 1));
    engine::GameObject* star =
        PopupLook::Panel(w, reward, "Star", {58, 58}, {-46, 0}, engine::Color::White());
    star->GetComponent<engine::Image>()->sprite = "UI/Icon/Star";
    p->_txtRewardCount = PopupLook::Label(w, reward, "TextRewardCount", "", "", 38, {30, 0}, {110, 64});
    p->_objReward = reward;
    engine::Ref<PopupGameReward> self(p);
    engine::Button* ok = PopupLook::Button(w, panel, "ButtonOK", "", "COMMON_OK", {0, -190}, {300, 100},
                                           PopupLevelLook::kPlay, [self] {
                                               if (self) self->OnPressExitToLobby();
                                           });
    p->ListTweenObjects.emplace_back(ok->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupGameReward::OnStarted() {
    _isClick = false;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (engine::Text* t = _level.Get())
        t->text = LocalizingStringManager::Lang("LEVEL_NUMBER", {std::to_string(player->CurrentLevelNo)});
    int stars = PaidStars();
    if (engine::Text* t = _txtRewardCount.Get()) t->text = "+" + std::to_string(stars);
    // A clear worth 3 stars shows the row with +3; one worth 0 hides the row, and the text below
    // switches to the no-reward string.
    if (engine::GameObject* row = _objReward.Get()) row->SetActive(stars > 0);
    if (engine::Text* t = _txtReward.Get())
        t->text = LocalizingStringManager::Lang(stars > 0 ? "POPUP_GAME_CLEAR_REWARD"
                                                          : "POPUP_GAME_CLEAR_NO_REWARD");
}

// The stored level decides whether anything is paid, CurrentLevelNo which row is read. With 50
// levels loaded, a stored level of 50 still pays and 51 gives 0; a level without a row gives 0
// too.
int PopupGameReward::PaidStars() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (SpecManager::MaxLevel() < player->GetCurrentLevel()) return 0;
    const LevelSpec* row = SpecManager::GetLevelSpec(player->CurrentLevelNo);
    return row ? row->star : 0;
}

void PopupGameReward::OnPressExitToLobby() {
    // Must name the base: a plain OnEventClose() would run the override, which calls this method
    // again without end, as _isClick is still false here.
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
    // Sent before the number moves on, so clearing level 7 reports 7, and sent even when the clear
    // pays nothing.
    VrenData::SendGameClearEvent(player->CurrentLevelNo);
    if (SpecManager::MaxLevel() >= player->GetCurrentLevel()) {
        // Read before the increment because PaidStars looks up CurrentLevelNo; afterwards a clear
        // of level 7 would pay the stars of level 8.
        int star = PaidStars();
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
