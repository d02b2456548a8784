/*
 * Sells a fixed pack of items for coins in the middle of a level. Build creates the labels with
 * placeholder numbers, and OnStarted overwrites them from itemPrice and itemCount, the same fields
 * the purchase uses. OnPressBuyItem either sends the player to the coin shop or takes the coins,
 * closes this popup, grants the pack, shows it in a reward popup and refreshes the HUD.
 */
#include "puzzle/PopupLevelUpItem.h"

#include "core/PlayerDataManager.h"
#include "core/ServerItemIndex.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "puzzle/PopupLevelLook.h"
#include "puzzle/UIManager_InGame.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"

namespace {

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupLevelUpItem>(w, "PopupLevelUpItem");
    PopupLevelLook::Frame(w, p, {600, 520}, "", "ITEM_HAMMER_NAME");
    engine::GameObject* panel = p->MainView.Get();
    PopupLook::Label(w, panel, "TextDesc", "", "POPUP_LEVEL_UP_ITEM_DESC", 28, {0, 110}, {520, 80});
    engine::GameObject* pack =
        PopupLook::Panel(w, panel, "Pack", {200, 120}, {0, 0}, engine::Color(0.36f, 0.52f, 0.85f, 1));
    // The space after the escape matters: a hex escape runs on through following digits, so a 3
    // directly behind it would be read as part of it.
    p->_txtCnt = PopupLook::Label(w, pack, "TextCount", "\xC3\x97 3", "", 40, {}, {200, 120});
    p->_txtCnt->color = engine::Color::White();
    engine::Ref<PopupLevelUpItem> self(p);
    engine::Text* price = nullptr;
    engine::Button* buy = PopupLook::Button(
        w, panel, "ButtonBuy", "50", "", {0, -160}, {300, 100}, PopupLevelLook::kPlay,
        [self] {
            if (self) self->OnPressBuyItem();
        },
        &price);
    // Button hands back its caption label through the last argument, so this can only be stored
    // after the call.
    p->_txtPrice = price;
    p->ListTweenObjects.emplace_back(buy->GetGameObject());
    engine::Button* close = PopupLook::CloseButton(w, panel, {255, 215}, {70, 70}, [self] {
        if (self) self->OnEventClose();
    });
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupLevelUpItem::OnStarted() {
    if (engine::Text* t = _txtPrice.Get()) t->text = std::to_string(itemPrice);
    if (engine::Text* t = _txtCnt.Get()) t->text = "\xC3\x97 " + std::to_string(itemCount);
}

void PopupLevelUpItem::OnPressBuyItem() {
    if (bought_ || IsClosed()) return;
    PlayerDataManager* player = PlayerDataManager::Instance();
    // At a price of 50, 49 coins open the shop and exactly 50 buy the pack. This branch returns
    // before bought_ is set, so the player can press again after getting coins.
    if (player->Coin() < itemPrice) {
        PopupManager::Instance()->OpenPopupShopCoin();
        return;
    }
    // Set before any coins are taken, so a repeated press cannot pay or grant twice.
    bought_ = true;
    player->DecreaseCoin(itemPrice);
    // Closed at once: an animated close ends by closing the popup on top, which by then is the reward popup.
    QuickEventClose();
    player->RewardServerItem(ServerItemIndex::LevelUpItem, itemCount,
                             AppEventManager::ItemEarnedBy::Daily_Spin_Bonus, -1, false);
    if (auto* shown = PopupManager::Instance()->CreateAs<PopupRewardItems>(PopupType::PopupRewardItems))
        shown->Open(std::vector<RewardItemData>{RewardItemData(ServerItemIndex::LevelUpItem, itemCount)});
    // Comes after the grant so that the HUD is refreshed with the new items already added.
    UIManager_InGame::Instance()->UpdateLevelItem();
}

// The type key differs from the class name: code that opens this popup has to ask for
// PopupTutorialReward.
void PopupLevelUpItem::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupTutorialReward, "PopupLevelUpItem", Build);
}
