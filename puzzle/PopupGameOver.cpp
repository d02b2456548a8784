/*
 * Builds and drives the popup shown when the level's time runs out, with two ways out. OnEventOK
 * pays with the player's coins, puts time back on GameManager's clock and lets the level go on;
 * OnEventClose reports the failure, takes the heart and loads the lobby. Both set decided_, so
 * only the first accepted choice counts. A refused payment leaves it unset and the popup open.
 */
#include "puzzle/PopupGameOver.h"

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
    PopupLevelLook::Frame(w, p, {600, 600}, "", "POPUP_GAME_OVER_TITLE");
    engine::GameObject* panel = p->MainView.Get();
    // Made without a key because the text needs two numbers filled in, which happens below. The
    // cast to int there keeps decimals out: std::to_string prints a float with six of them, as in
    // 5.000000.
    engine::Text* desc = PopupLook::Label(w, panel, "TextDesc", "", "", 28, {0, 125}, {520, 110});
    desc->text = LocalizingStringManager::Lang(
        "POPUP_GAME_OVER_DESC", {std::to_string(static_cast<int>(PopupGameOver::kContinueSeconds)),
                                 std::to_string(PopupGameOver::kContinueInGameCoin)});
    // The price: a coin and the number, no word to decline.
    engine::GameObject* price =
        PopupLook::Panel(w, panel, "Price", {180, 64}, {0, 25}, engine::Color::White());
    price->GetComponent<engine::Image>()->sprite = "UI/Skin/Pill";
    engine::GameObject* icon = PopupLook::Panel(w, price, "Coin", {48, 48}, {-40, 0}, engine::Color::White());
    icon->GetComponent<engine::Image>()->sprite = "UI/Icon/Coin";
    PopupLook::Label(w, price, "TextPrice", std::to_string(PopupGameOver::kContinueCoin), "", 34, {24, 0},
                     {90, 60});
    // Why a continue is refused, shown when it is.
    p->_txtRefused = PopupLook::Label(w, panel, "TextRefused", "", "", 24, {0, -60}, {540, 70});
    p->_txtRefused->color = PopupLevelLook::kStop;
    p->_txtRefused->resizeTextForBestFit = true;
    p->_txtRefused->resizeTextMinSize = 16;
    p->_txtRefused->resizeTextMaxSize = 24;
    p->_txtRefused->GetGameObject()->SetActive(false);
    // Copied into each click handler and tested there, so a handler that outlives the popup does
    // nothing.
    engine::Ref<PopupGameOver> self(p);
    engine::Button* ok = PopupLook::Button(w, panel, "ButtonContinue", "", "POPUP_GAME_OVER_CONTINUE",
                                           {130, -200}, {240, 100}, PopupLevelLook::kPlay, [self] {
                                               if (self) self->OnEventOK();
                                           });
    engine::Button* no = PopupLook::Button(w, panel, "ButtonGiveUp", "", "POPUP_GAME_OVER_GIVE_UP",
                                           {-130, -200}, {240, 100}, PopupLevelLook::kStop, [self] {
                                               if (self) self->OnEventClose();
                                           });
    p->ListTweenObjects.emplace_back(no->GetGameObject());
    p->ListTweenObjects.emplace_back(ok->GetGameObject());
    engine::Button* close = PopupLook::CloseButton(w, panel, {255, 255}, {70, 70}, [self] {
        if (self) self->OnEventClose();
    });
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupGameOver::OnStarted() {
    // The player's coins, over the popup. A level entered straight from the boot has never shown the bar.
    if (UIManager* ui = UIManager::Instance()) {
        if (engine::GameObject* bar = ui->ObjCoinCurrencyPanel.Get()) bar->SetActive(true);
        ui->SetCoinCurrencyMenuLayer(true);
    }
}

void PopupGameOver::OnEventOK() {
    // A second click, or one that arrives during closing, must not charge twice or give up after
    // paying.
    if (decided_ || IsClosed()) return;
    if (UIManager* ui = UIManager::Instance()) ui->HideCoinCurrencyMenuLayer(true);
    PlayerDataManager* player = PlayerDataManager::Instance();
    // Too few coins is not a decision: nothing is spent, the reason is shown with both amounts,
    // and the player can still give up. Having exactly kContinueCoin is enough.
    if (player->Coin() < kContinueCoin) {
        if (engine::Text* t = _txtRefused.Get()) {
            t->text = LocalizingStringManager::Lang(
                "POPUP_GAME_OVER_NO_COINS", {std::to_string(player->Coin()), std::to_string(kContinueCoin)});
            t->GetGameObject()->SetActive(true);
        }
        return;
    }
    decided_ = true;
    player->DecreaseCoin(kContinueCoin);
    VrenData::Instance()->UseInGameCoin(kContinueInGameCoin);
    GameManager* game = GameManager::Instance();
    // Both lines are needed: OnFrame stands still while _isGameEnd is set, and with the clock left
    // at 0 the next counted frame would end the game again.
    game->_limitTime = kContinueSeconds;
    game->_isGameEnd = false;
    Popup::OnEventOK();
}

void PopupGameOver::OnEventClose() {
    if (decided_ || IsClosed()) return;
    // Set before the rest, so a call that arrives while the popup closes or the lobby loads cannot
    // report the failure or take a heart a second time.
    decided_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->HideCoinCurrencyMenuLayer(true);
    Popup::OnEventClose();
    PlayerDataManager* player = PlayerDataManager::Instance();
    VrenData::SendGameFailEvent(player->CurrentLevelNo);
    player->DecreaseHeart(player->CurrentLevelNo);
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
}

void PopupGameOver::RegisterTemplate(engine::World& world) {
    // Ties the popup's type to Build, so that callers such as OpenGamePopup need only the type.
    PopupList::RegisterTemplate(world, PopupType::PopupGameOver, "PopupGameOver", Build);
}
