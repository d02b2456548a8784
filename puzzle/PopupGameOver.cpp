#include "puzzle/PopupGameOver.h"

#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/GameManager.h"
#include "puzzle/PopupLevelLook.h"
#include "puzzle/VrenData.h"
#include "ui/PopupList.h"
#include "ui/UIManager.h"

namespace {

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupGameOver>(w, "PopupGameOver");
    // Tapping beside it must not give up (that costs a heart).
    p->UseClosingByBlocker = false;
    PopupLevelLook::Frame(w, p, {600, 560}, "Out of time!", "POPUP_GAME_OVER_TITLE");
    engine::GameObject* panel = p->MainView.Get();
    PopupLook::Label(w, panel, "TextDesc", "Continue with 60 more seconds and 200 coins on the board?", "",
                     28, {0, 90}, {520, 120});
    engine::GameObject* price =
        PopupLook::Panel(w, panel, "Price", {220, 60}, {0, -20}, engine::Color(0.98f, 0.85f, 0.35f, 1));
    PopupLook::Label(w, price, "TextPrice", std::to_string(PopupGameOver::kContinueCoin) + " coins", "", 30,
                     {}, {220, 60});
    engine::Ref<PopupGameOver> self(p);
    engine::Button* ok = PopupLook::Button(w, panel, "ButtonContinue", "Continue", "", {130, -170},
                                           {240, 100}, PopupLevelLook::kPlay, [self] {
                                               if (self) self->OnEventOK();
                                           });
    engine::Button* no = PopupLook::Button(w, panel, "ButtonGiveUp", "Give up", "", {-130, -170}, {240, 100},
                                           PopupLevelLook::kStop, [self] {
                                               if (self) self->OnEventClose();
                                           });
    p->ListTweenObjects.emplace_back(no->GetGameObject());
    p->ListTweenObjects.emplace_back(ok->GetGameObject());
    engine::Button* close = PopupLook::CloseButton(w, panel, {255, 235}, {70, 70}, [self] {
        if (self) self->OnEventClose();
    });
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupGameOver::OnStarted() {
    if (UIManager* ui = UIManager::Instance()) ui->SetCoinCurrencyMenuLayer(true);
}

void PopupGameOver::OnEventOK() {
    if (decided_ || IsClosed()) return;
    if (UIManager* ui = UIManager::Instance()) ui->HideCoinCurrencyMenuLayer(true);
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (player->Coin() < kContinueCoin) return;
    decided_ = true;
    player->DecreaseCoin(kContinueCoin);
    VrenData::Instance()->UseInGameCoin(kContinueInGameCoin);
    GameManager* game = GameManager::Instance();
    game->_limitTime = kContinueSeconds;
    game->_isGameEnd = false;
    Popup::OnEventOK();
}

void PopupGameOver::OnEventClose() {
    if (decided_ || IsClosed()) return;
    decided_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->HideCoinCurrencyMenuLayer(true);
    Popup::OnEventClose();
    PlayerDataManager* player = PlayerDataManager::Instance();
    VrenData::SendGameFailEvent(player->CurrentLevelNo);
    player->DecreaseHeart(player->CurrentLevelNo);
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
}

void PopupGameOver::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupGameOver, "PopupGameOver", Build);
}
