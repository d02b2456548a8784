/*
 * Builds the starter pack popup and grants its three rewards once. Build lays out the reward slots
 * and wires the buttons, and OnStarted fills in the counts and notes in the shared temp box how
 * the popup was opened. A press goes straight to OnPurchaseSuccess, which grants the goods, marks
 * the pack as bought with the player data and leaves the closing to the coin effect's callback.
 * purchased_ stops a second grant while that effect runs, and _isClosed stops work after the
 * close.
 */
#include "liveops/PopupStarterPack.h"

#include <string>

#include "core/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventTempBox.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"
#include "ui/TweenPunchScale.h"
#include "ui/UIManager.h"

namespace {

constexpr engine::Vector2 kPanelSize{640, 700};
constexpr engine::Vector2 kSlotSize{176, 196};
// Measured from centre to centre: slots 176 wide leave gaps of 20, and three of them take 2 * 196
// + 176 = 568 of the panel's 640.
constexpr float kSlotSpacing = 196;
const engine::Color kInk(0.29f, 0.2f, 0.15f, 1);
const engine::Color kRibbon(0.91f, 0.36f, 0.27f, 1);
const engine::Color kBuy(0.36f, 0.67f, 0.31f, 1);
const engine::Color kSlot(1.0f, 0.98f, 0.93f, 1);

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupStarterPack>(w, "PopupStarterPack");
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", kPanelSize);
    if (auto* bg = panel->GetComponent<engine::Image>()) {
        bg->sprite = "UI/Skin/Panel";
        bg->type = engine::ImageType::Sliced;
    }
    p->MainView = panel;
    PopupLook::Label(w, panel, "TextTitle", "Starter Pack", "STARTER_PACK_TITLE", 48,
                     {0, kPanelSize.y / 2 - 70}, {540, 70})
        ->color = kInk;

    engine::GameObject* ribbon = PopupLook::Panel(w, panel, "Ribbon", {420, 56}, {0, 200}, kRibbon);
    if (auto* bg = ribbon->GetComponent<engine::Image>()) {
        bg->sprite = "UI/Skin/Pill";
        bg->type = engine::ImageType::Sliced;
    }
    engine::Text* once = PopupLook::Label(w, ribbon, "TextOrgPrice", "One time only!", "STARTER_PACK_ONCE", 28,
                                          {}, {400, 52});
    once->color = engine::Color::White();
    // This field holds the ribbon's line of text here, not a price.
    p->textOrgPrice = once;

    PopupLook::Label(w, panel, "TextDesc", "", "STARTER_PACK_DESC", 28, {0, 128}, {560, 80})->color = kInk;

    UIManager* ui = UIManager::Instance();
    for (int i = 0; i < PopupStarterPack::kRewards; ++i) {
        // Subtracting 1 centres the row of three: the slots land at -196, 0 and 196, while their
        // names run from Reward1 to Reward3. Another value of kRewards would need a new offset.
        engine::GameObject* slot = PopupLook::Panel(w, panel, "Reward" + std::to_string(i + 1), kSlotSize,
                                                    {kSlotSpacing * static_cast<float>(i - 1), -30}, kSlot);
        if (auto* bg = slot->GetComponent<engine::Image>()) {
            bg->sprite = "UI/Skin/Card";
            bg->type = engine::ImageType::Sliced;
        }
        engine::GameObject* icon = engine::CreateUIObject(w, "Icon", slot);
        engine::RectOf(icon)->SetSizeDelta({112, 112});
        engine::RectOf(icon)->SetAnchoredPosition({0, 26});
        auto* image = icon->AddComponent<engine::Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        // The icon is chosen at build time but the count is written in OnStarted, so changing
        // rewardType in between would leave the old icon beside the new count. Without a UIManager
        // the sprite name stays empty.
        image->sprite = ui ? ui->GetServerRewardItemTypeSprite(p->rewardType[static_cast<std::size_t>(i)])
                           : std::string();
        auto* pop = icon->AddComponent<TweenPunchScale>();
        pop->from = {1, 1, 1};
        pop->to = {1.25f, 1.25f, 1};
        pop->duration = 0.8f;
        // The icons pop one after another, at 0.5, 0.65 and 0.8.
        pop->delay = 0.5f + 0.15f * static_cast<float>(i);
        engine::Text* count = PopupLook::Label(w, slot, "TextRewardCount", "", "", 36, {0, -62}, {170, 48});
        count->color = kInk;
        p->textRewardCount[static_cast<std::size_t>(i)] = count;
        p->ListTweenObjects.emplace_back(slot);
    }

    engine::Ref<PopupStarterPack> self(p);
    // Button fills this through its last argument, so it may be read only after that call.
    engine::Text* price = nullptr;
    engine::Button* buy = PopupLook::Button(w, panel, "ButtonBuy", "Free", "STARTER_PACK_PRICE", {0, -232},
                                            {300, 100}, kBuy,
                                            [self] {
                                                if (self) self->OnPressButtonBuy();
                                            },
                                            &price);
    if (auto* bg = buy->GetGameObject()->GetComponent<engine::Image>()) bg->sprite = "UI/Skin/Button";
    p->textRatedPrice = price;
    p->ListTweenObjects.emplace_back(buy->GetGameObject());

    engine::Text* remain = PopupLook::Label(w, panel, "TextRemainTime", "", "", 24, {0, -310}, {500, 36});
    remain->color = kInk;
    p->textRemainTime = remain;

    engine::Button* close =
        PopupLook::CloseButton(w, panel, {kPanelSize.x / 2 - 44, kPanelSize.y / 2 - 44}, {72, 72}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupStarterPack::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupStarterPack, "PopupStarterPack", Build);
}

std::string PopupStarterPack::RewardCountText(ServerItemIndex kind, int count) {
    if (kind == ServerItemIndex::UnlimitHeartMinute) return std::to_string(count) + "m";
    return "x" + std::to_string(count);
}

void PopupStarterPack::OnStarted() {
    // Cleared at each start; otherwise OnEventClose and OnPurchaseSuccess would return at once.
    _isClosed = false;
    AppEventTempBox& box = AppEventManager::m_TempBox;
    box.coinCategory = AppEventManager::CoinCategory::Null;
    // A popup opened without data counts as opened automatically.
    box.isAutoStarterPack = popupData == nullptr;
    Popup::OnStarted();
    // textRewardCount has room for nine labels but Build fills three, and the reward arrays hold
    // just three, so kRewards has to be the bound.
    for (int i = 0; i < kRewards; ++i) {
        auto n = static_cast<std::size_t>(i);
        if (engine::Text* t = textRewardCount[n].Get()) t->text = RewardCountText(rewardType[n], rewardCount[n]);
    }
}

void PopupStarterPack::OnPressButtonBuy() {
    SoundSFX::Play(SFXIndex::ButtonClick);
    // No coins are taken on the way: the press itself completes the purchase.
    OnPurchaseSuccess();
}

void PopupStarterPack::OnPurchaseSuccess() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    // The pack is sold once: a second press while the coins fly, or a pack that is no longer on offer,
    // grants nothing.
    if (purchased_ || _isClosed || !player) return;
    // The offer may have ended since the popup opened; then it closes without granting.
    if (!player->IsStarterPackAvailable()) {
        OnEventClose();
        return;
    }
    // Set before the first grant, so a call that comes back in while the rewards are handed out
    // stops at the check above.
    purchased_ = true;
    AppEventManager::m_TempBox.IsPay = true;
    UIManager* ui = UIManager::Instance();
    if (ui) ui->HideLoading();
    for (int i = 0; i < kRewards; ++i) {
        auto n = static_cast<std::size_t>(i);
        player->RewardServerItem(rewardType[n], rewardCount[n], AppEventManager::ItemEarnedBy::Package_Product, -1,
                                 true);
    }
    engine::Ref<PopupStarterPack> self(this);
    // The Ref is tested because the effect may call this later, when the popup could be gone.
    auto close = [self] {
        if (self) self->OnEventClose();
    };
    engine::Text* from = textRewardCount[0].Get();
    // With a UIManager and a label to start from, the effect decides when to close; if either is
    // missing, the popup closes right away.
    if (ui && from)
        ui->ShowGetCoinEffect(from->GetTransform(), {0, 0}, close, rewardCount[0]);
    else
        close();
    // Uses only the local pointer and no member of the popup, since close may already have run.
    player->PurchasedStarterPack();
}

void PopupStarterPack::OnEventClose() {
    // A repeated close is ignored, so the base close and the opener's callback run once per
    // opening.
    if (_isClosed) return;
    Popup::OnEventClose();
    if (ActionCloseEvent) ActionCloseEvent();
    _isClosed = true;
    // Dropping the callback frees what it captured and keeps it from running again after a
    // restart, unless an opener sets a new one.
    ActionCloseEvent = nullptr;
}
