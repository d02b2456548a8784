/*
 * Runs a daily prize wheel whose spins are free, earned by an ad or paid in coins. CheckTimer
 * decides the mode afresh, and UpdateSpinData redraws buttons, boards and slots from it each
 * frame. A press, or the ad's result, fixes the prize table and mode in spinTable_ and spinMode_;
 * then StartSpin runs a lead-in turn, EndSpin draws the slot and turns the wheel to it, and
 * waitSpinResult grants the prize. While enableButton is false a spin is running, and presses,
 * closing and a change of wheel body are held back.
 */
#include "liveops/PopupDailyBonus.h"

#include <cmath>

#include "core/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventCommonParameters.h"
#include "liveops/AppEventManager.h"
#include "liveops/PopupShopCoin.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

namespace {

using AM = AppEventManager;
using engine::Vector2;

constexpr float kSlotRadius = 178;
const engine::Color kInk(0.29f, 0.2f, 0.15f, 1);
const engine::Color kGo(0.36f, 0.67f, 0.31f, 1);
const engine::Color kAd(0.95f, 0.6f, 0.15f, 1);
const engine::Color kCoin(0.3f, 0.55f, 0.85f, 1);

// A wheel body: its disc and 8 slots, slot i at i x 45 degrees clockwise from the pointer, so turning the
// body by i x 45 degrees brings slot i under it.
engine::GameObject* Body(engine::World& w, engine::GameObject* parent, const std::string& name,
                         const std::string& disc, std::array<engine::Ref<engine::Image>, 8>& icons,
                         std::array<engine::Ref<engine::Text>, 8>& counts) {
    engine::GameObject* body = engine::CreateUIObject(w, name, parent);
    engine::RectOf(body)->SetSizeDelta({520, 520});
    PopupLook::Picture(w, body, "Disc", disc, {520, 520}, {});
    for (int i = 0; i < PopupDailyBonus::MaxItem; ++i) {
        // Slot 0 sits at 90 degrees, the top: (0, 178). Slot 2 gets 90 - 90 = 0 degrees, so it
        // lands at (178, 0), on the right.
        float deg = 90.0f - 45.0f * static_cast<float>(i);
        float rad = deg * 3.14159265f / 180.0f;
        engine::GameObject* slot = engine::CreateUIObject(w, "Slot" + std::to_string(i), body);
        engine::RectOf(slot)->SetSizeDelta({110, 110});
        engine::RectOf(slot)->SetAnchoredPosition({kSlotRadius * std::cos(rad), kSlotRadius * std::sin(rad)});
        // Turns each slot so its top points away from the hub: 0 degrees for slot 0, -90 for slot
        // 2. A slot brought to the pointer then reads upright.
        slot->GetTransform()->SetLocalRotationZ(deg - 90.0f);
        engine::Image* card = PopupLook::Picture(w, slot, "Card", "UI/Skin/Card", {104, 120}, {});
        card->type = engine::ImageType::Sliced;
        card->preserveAspect = false;
        icons[static_cast<std::size_t>(i)] =
            PopupLook::Picture(w, slot, "ImageRewardItem", "", {70, 70}, {0, 14});
        engine::Text* t = PopupLook::Label(w, slot, "TextRewardItemValue", "", "", 28, {0, -38}, {100, 36});
        t->color = kInk;
        t->font = "FontTitle";
        counts[static_cast<std::size_t>(i)] = t;
    }
    return body;
}

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupDailyBonus>(w, PopupDailyBonus::kTemplate);
    constexpr Vector2 size{660, 1000};
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", size);
    p->MainView = panel;
    engine::Text* title =
        PopupLook::Label(w, panel, "TextTitle", "Daily Bonus", "DAILY_BONUS_TITLE", 46, {0, 430}, {460, 70});
    title->color = kInk;
    title->font = "FontTitle";

    // The coin spins' own dressing.
    engine::GameObject* special = PopupLook::Panel(w, panel, "objSpecialBg2", {620, 640}, {0, 60},
                                                   engine::Color(0.88f, 0.82f, 1.0f, 1));
    special->SetActive(false);
    p->objSpecialBg2 = special;
    engine::GameObject* type0 =
        PopupLook::Label(w, panel, "objType0", "", "DAILY_BONUS_DESC", 28, {0, 370}, {600, 44})
            ->GetGameObject();
    engine::GameObject* type1 =
        PopupLook::Label(w, panel, "objType1", "", "DAILY_BONUS_DESC_COIN", 28, {0, 370}, {600, 44})
            ->GetGameObject();
    p->objType = {type0, type1};

    engine::GameObject* wheel = engine::CreateUIObject(w, "Wheel", panel);
    engine::RectOf(wheel)->SetSizeDelta({560, 560});
    engine::RectOf(wheel)->SetAnchoredPosition({0, 60});
    p->boardImage = PopupLook::Picture(w, wheel, "boardImage", "Wheel/Board", {560, 560}, {});
    p->boardSprites = {"Wheel/Board", "Wheel/BoardSpecial"};
    // Index 0 is the body for free and ad spins and index 1 the coin body; boardSprites and
    // spFrames use the same order.
    p->rouletteBodyList[0] =
        Body(w, wheel, "RouletteBody", "Wheel/Disc", p->ImageRewardItems, p->TextRewardItemValues);
    p->rouletteBodyList[1] = Body(w, wheel, "RouletteBodySpecial", "Wheel/DiscSpecial",
                                  p->ImageRewardItemsSpecial, p->TextRewardItemValuesSpecial);
    p->rouletteBodyList[1]->SetActive(false);
    p->rouletteBody = p->rouletteBodyList[0];
    p->imgFrame = PopupLook::Picture(w, wheel, "imgFrame", "Wheel/Frame", {580, 580}, {});
    p->spFrames = {"Wheel/Frame", "Wheel/FrameSpecial"};
    PopupLook::Picture(w, wheel, "Hub", "Wheel/Hub", {90, 90}, {});
    engine::GameObject* bar = engine::CreateUIObject(w, "selectBar", wheel);
    engine::RectOf(bar)->SetSizeDelta({80, 80});
    engine::RectOf(bar)->SetAnchoredPosition({0, 282});
    PopupLook::Picture(w, bar, "Pointer", "Wheel/Pointer", {80, 80}, {});
    p->selectBar = bar;
    p->ImageCoinItems = {"Reward/Coin", "Shop/Coin2", "Shop/Coin4"};

    engine::Ref<PopupDailyBonus> self(p);
    // All three spin buttons share this handler, since OnPressSpin works out the mode itself. They
    // also share a position because UpdateSpinData shows one at a time.
    auto press = [self] {
        if (self) self->OnPressSpin();
    };
    engine::Button* free = PopupLook::Button(w, panel, "ButtonFreeSpin", "Free spin", "DAILY_BONUS_SPIN_FREE",
                                             {0, -330}, {320, 100}, kGo, press);
    engine::Text* coinLabel = nullptr;
    engine::Button* coin = PopupLook::Button(w, panel, "ButtonCoinSpin", "Spin", "DAILY_BONUS_SPIN",
                                             {0, -330}, {320, 100}, kCoin, press, &coinLabel);
    engine::RectOf(coinLabel->GetGameObject())->SetAnchoredPosition({-50, 0});
    PopupLook::Picture(w, coin->GetGameObject(), "ImageCoin", "UI/Icon/Coin", {50, 50}, {70, 0});
    engine::Text* price =
        PopupLook::Label(w, coin->GetGameObject(), "TextRetryCoinCount", "", "", 30, {124, 0}, {70, 50});
    price->color = engine::Color::White();
    price->font = "FontTitle";
    p->TextRetryCoinCount = price;
    engine::Text* adLabel = nullptr;
    engine::Button* ad = PopupLook::Button(w, panel, "ButtonAdSpin", "Watch & spin", "DAILY_BONUS_SPIN_AD",
                                           {0, -330}, {360, 100}, kAd, press, &adLabel);
    engine::RectOf(adLabel->GetGameObject())->SetAnchoredPosition({30, 0});
    PopupLook::Picture(w, ad->GetGameObject(), "ImageAd", "Lobby/IconAd", {56, 56}, {-130, 0});
    // The order free, coin, ad is relied on by UpdateSpinData; GetSpinDataIndex numbers its tables
    // differently, with 1 for ads and 2 for coins.
    p->ObjsSpinButton = {free->GetGameObject(), coin->GetGameObject(), ad->GetGameObject()};
    engine::Text* timer = PopupLook::Label(w, panel, "_txtAdTimer", "", "", 26, {0, -420}, {300, 40});
    timer->color = kInk;
    timer->GetGameObject()->SetActive(false);
    p->_txtAdTimer = timer;

    engine::Button* close =
        PopupLook::CloseButton(w, panel, {size.x / 2 - 44, size.y / 2 - 44}, {70, 70}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->objCloseButton = close->GetGameObject();
    return p->GetGameObject();
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

// Walks the running total of the weights until it passes r. With weights 10, 20, 70, r from 0 to 9
// gives slot 0, and r = 10 gives slot 1 because 10 is not above 10 but 30 is. A slot of weight 0
// adds nothing and is passed over.
int PopupDailyBonus::PickSlot(const Table& table, int r) {
    int total = 0;
    for (int i = 0; i < MaxItem; ++i) {
        total += table[static_cast<std::size_t>(i)].prob;
        if (total > r) return i;
    }
    // Reached when r is not below the total, for example when all weights are 0; the last slot, 7,
    // is then the answer.
    return MaxItem - 1;
}

// A free spin goes before an ad spin, and coins are what remains. Without a player record the
// answer is Coin, which OnPressSpin does not act on since it returns early without a player.
PopupDailyBonus::Mode PopupDailyBonus::CheckTimer() const {
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player) return Mode::Coin;
    if (AppEventCommonParameters::IsDifferentDay(player->lastRecvDailyBonusDateTime)) return Mode::Free;
    return player->IsDailyADPlayabled ? Mode::Ad : Mode::Coin;
}

const PopupDailyBonus::Table& PopupDailyBonus::itemData() const {
    switch (CheckTimer()) {
        case Mode::Free:
            return itemDataFree;
        case Mode::Ad:
            return itemDataAd;
        default:
            return itemDataPremium;
    }
}

const PopupDailyBonus::Table& PopupDailyBonus::GetSpinDataIndex(int idx) const {
    return idx == 2 ? itemDataPremium : idx == 1 ? itemDataAd : itemDataFree;
}

void PopupDailyBonus::OnCreated() {
    Popup::OnCreated();
    // Taken from the first body only; waitSpinResult puts whichever body was spun back to this
    // angle.
    if (engine::GameObject* body = rouletteBodyList[0].Get())
        defaultRotate = body->GetTransform()->LocalRotationZ();
}

void PopupDailyBonus::OnStarted() {
    appEventPopupOpenTime = static_cast<float>(GetWorld().GetTime().unscaledTime);
    UpdateSpinData();
}

void PopupDailyBonus::OnFrame() {
    UpdateSpinData();
}

void PopupDailyBonus::UpdateSpinData() {
    Mode mode = CheckTimer();
    bool coinMode = mode == Mode::Coin;
    appEventRewardCollectablePopupOpenTime = !coinMode;
    SetActive(ObjsSpinButton[0], mode == Mode::Free);
    SetActive(ObjsSpinButton[1], coinMode);
    SetActive(ObjsSpinButton[2], mode == Mode::Ad);
    SetActive(objCloseButton, true);
    if (engine::Image* b = boardImage.Get()) b->sprite = boardSprites[coinMode ? 1 : 0];
    if (engine::Image* f = imgFrame.Get()) f->sprite = spFrames[coinMode ? 1 : 0];
    SetActive(objType[0], !coinMode);
    SetActive(objType[1], coinMode);
    SetActive(objSpecialBg2, coinMode);
    SetActive(rouletteBodyList[0], !coinMode);
    SetActive(rouletteBodyList[1], coinMode);
    // While a spin runs the body it started on keeps turning.
    if (enableButton) rouletteBody = rouletteBodyList[coinMode ? 1 : 0];
    if (mode == Mode::Ad)
        SetActive(_txtAdTimer.Get() ? engine::Ref<engine::GameObject>(_txtAdTimer->GetGameObject())
                                    : engine::Ref<engine::GameObject>(),
                  false);
    const Table& table = itemData();
    UIManager* ui = UIManager::Instance();
    auto fill = [&](std::array<engine::Ref<engine::Image>, MaxItem>& icons,
                    std::array<engine::Ref<engine::Text>, MaxItem>& counts) {
        // Coin slots take pictures from the end of ImageCoinItems, in slot order and regardless of
        // amount: with three pictures the first coin slot gets index 2, the second index 1, the
        // third and later ones index 0. An empty list starts at -1 and leaves the picture blank.
        int coinSprite = static_cast<int>(ImageCoinItems.size()) - 1;
        for (int i = 0; i < MaxItem; ++i) {
            const dailySpinItemData& slot = table[static_cast<std::size_t>(i)];
            std::string sprite;
            if (slot.rewardIndex == ServerItemIndex::Coin) {
                if (coinSprite >= 0) sprite = ImageCoinItems[static_cast<std::size_t>(coinSprite)];
                if (coinSprite > 0) --coinSprite;
            } else if (ui) {
                sprite = ui->GetServerRewardItemTypeSprite(slot.rewardIndex);
            }
            if (engine::Image* img = icons[static_cast<std::size_t>(i)].Get()) img->sprite = sprite;
            if (engine::Text* t = counts[static_cast<std::size_t>(i)].Get())
                t->text = std::to_string(slot.rewardCount);
        }
    };
    fill(ImageRewardItems, TextRewardItemValues);
    fill(ImageRewardItemsSpecial, TextRewardItemValuesSpecial);
    if (engine::Text* t = TextRetryCoinCount.Get()) t->text = CountTimes(RetryCoinCount);
}

void PopupDailyBonus::OnPressSpin() {
    if (!enableButton || IsClosed()) return;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player) return;
    // The mode is read again at the press, so the spin follows the current mode even if the button
    // was drawn just before a day change.
    Mode mode = CheckTimer();
    if (mode == Mode::Free) {
        spinByCoin = spinByAd = false;
        // The table is copied so that the draw in EndSpin and the grant in waitSpinResult use the
        // same prizes even if the mode changes while the wheel turns.
        spinTable_ = itemDataFree;
        spinMode_ = Mode::Free;
        StartSpin();
        return;
    }
    if (mode == Mode::Ad) {
        // Showing the ad changes no spin state here; RewardResult does that once the reward is
        // confirmed. Without an ad manager the press ends with no effect.
        if (ADManager* ads = ADManager::Instance()) {
            // The result may come after the wheel has closed: the handle then reads empty.
            engine::Ref<PopupDailyBonus> self(this);
            ads->ShowRewardedAd([self](RewardedAdResult r, const std::string& type, double amount) {
                if (PopupDailyBonus* p = self.Get(); p && !p->IsClosed()) p->RewardResult(r, type, amount);
            });
        }
        return;
    }
    spinByCoin = true;
    spinByAd = false;
    // A balance equal to the price is enough. A smaller one leads to the coin shop, with the
    // reason noted in m_TempBox beforehand, and neither takes coins nor starts a spin.
    if (player->Coin() < RetryCoinCount) {
        AM::m_TempBox.coinCategory = AM::CoinCategory::DailySpin;
        AM::m_TempBox.adAccessedBy = AM::AdAccessedBy::Coin_Store_Automatic_Popup;
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupShopCoin();
        return;
    }
    // The price is taken at the press, before the slot is drawn, which is why waitSpinResult has
    // nothing to use up for a coin spin.
    player->DecreaseCoin(RetryCoinCount);
    spinTable_ = itemDataPremium;
    spinMode_ = Mode::Coin;
    StartSpin();
}

void PopupDailyBonus::RewardResult(RewardedAdResult result, const std::string&, double) {
    // Drops ads that gave no reward, and results that arrive while a spin is already running,
    // which would otherwise replace spinTable_ under it.
    if (result != RewardedAdResult::Received || !enableButton) return;
    spinByCoin = false;
    spinByAd = true;
    // CheckTimer is not asked again: a reward earned by an ad uses the ad table even when the day
    // changed during the ad.
    spinTable_ = itemDataAd;
    spinMode_ = Mode::Ad;
    StartSpin();
}

void PopupDailyBonus::StartSpin() {
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->DisableBackCloseEvent();
        if (Popup* cur = popups->CurrentPopup.Get()) cur->DisableBackKey = true;
    }
    SetActive(objCloseButton, false);
    // Must be cleared before the tweens start: it blocks further presses and closing, and keeps
    // UpdateSpinData from switching rouletteBody mid-spin.
    enableButton = false;
    DoRotateBoardTween();
}

// Plays the lead-in: one second at steady speed, after which the body's completion calls EndSpin.
// No prize is chosen yet.
void PopupDailyBonus::DoRotateBoardTween() {
    if (tweenBody.IsPlaying()) tweenBody.Kill();
    if (tweenSelectBar.IsPlaying()) tweenSelectBar.Kill();
    if (loopSound)
        if (auto* sound = GetWorld().GetService<engine::ISoundPlayer>()) sound->StopEffect(loopSound);
    engine::Ref<PopupDailyBonus> self(this);
    if (engine::GameObject* body = rouletteBody.Get()) {
        body->GetTransform()->SetLocalRotationZ(0);
        // 2880 degrees is eight whole turns, so the body ends where it began and EndSpin's reset
        // to 0 causes no visible jump.
        tweenBody = engine::Tweens::LocalRotate(body->GetTransform(), 2880, 1.0f)
                        .SetRelative()
                        .SetEase(engine::Ease::Linear)
                        .SetDelay(0.01f)
                        .OnComplete([self] {
                            if (self) self->EndSpin();
                        });
    }
    if (engine::GameObject* bar = selectBar.Get()) {
        bar->GetTransform()->SetLocalRotationZ(0);
        // 64 swings of 1/64 s last one second, like the body's turn: one per slot passing, 8 turns
        // x 8 slots. An even count of back-and-forth swings ends at the starting angle.
        tweenSelectBar = engine::Tweens::LocalRotate(bar->GetTransform(), -36, 0.015625f)
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(64, engine::LoopType::Yoyo)
                             .SetDelay(0.01f);
    }
    loopSound = SoundSFX::Play("Tulm_Lobby_wheel_loop");
}

void PopupDailyBonus::EndSpin() {
    int sum = 0;
    for (const dailySpinItemData& slot : spinTable_) sum += slot.prob;
    int r = sum > 0 ? GetWorld().Rng().Range(0, sum) : 0;
    selectedRewardItemDataIndex = PickSlot(spinTable_, r);
    engine::GameObject* body = rouletteBody.Get();
    engine::GameObject* bar = selectBar.Get();
    if (!body || !bar) return;
    body->GetTransform()->SetLocalRotationZ(0);
    bar->GetTransform()->SetLocalRotationZ(0);
    engine::Ref<PopupDailyBonus> self(this);
    // Whole turns do not change the result; the remainder selects the slot: for slot 3 it is 3 x
    // 45 = 135 degrees. This needs the reset to 0 above, as the turn is relative.
    float turn = static_cast<float>(numOfRotation * 360 + selectedRewardItemDataIndex * 45);
    tweenBody = engine::Tweens::LocalRotate(body->GetTransform(), turn, duration)
                    .SetRelative()
                    .SetEase(engine::Ease::OutCirc)
                    .OnComplete([self] {
                        if (self) self->doSpinResult();
                    });
    engine::Sequence seq = engine::Tweens::CreateSequence();
    // One tick per slot that passes the pointer: with numOfRotation at 5 and slot 3, 5 x 8 + 3 =
    // 43.
    int ticks = selectedRewardItemDataIndex + numOfRotation * 8;
    for (int i = 0; i < ticks; ++i)
        seq.Append(engine::Tweens::LocalRotate(bar->GetTransform(), -36, 0.0625f).SetRelative());
    seq.Append(engine::Tweens::LocalRotate(bar->GetTransform(), 36, 0.0625f).SetRelative());
    seq.SetEase(engine::Ease::OutCirc);
    tweenSelectBar = seq;
    SoundSFX::Play("Tulm_Lobby_wheel_end");
}

void PopupDailyBonus::doSpinResult() {
    StartRoutine(waitSpinResult());
}

engine::Routine PopupDailyBonus::waitSpinResult() {
    co_await engine::WaitSeconds(0.5);
    appEventReceivedReward = true;
    PopupManager* popups = PopupManager::Instance();
    // Undoes the back-key lock from StartSpin before the reward popup is created, while
    // CurrentPopup can still be the wheel.
    if (popups)
        if (Popup* cur = popups->CurrentPopup.Get()) cur->DisableBackKey = false;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (player && selectedRewardItemDataIndex >= 0 && selectedRewardItemDataIndex < MaxItem) {
        const dailySpinItemData slot = spinTable_[static_cast<std::size_t>(selectedRewardItemDataIndex)];
        // Slots are reported from 1 to 8, so index 0 is sent as 1.
        AM::SendAppEventDailySpinBonusCollected(AM::m_TempBox.AutoDailyRewardPopup,
                                                selectedRewardItemDataIndex + 1, slot.rewardIndex,
                                                slot.rewardCount, spinByCoin);
        // The grant does not depend on the reward popup, which is only given the same item and
        // count to display.
        player->RewardServerItem(slot.rewardIndex, slot.rewardCount, AM::ItemEarnedBy::Daily_Spin_Bonus, -1,
                                 true);
        if (popups)
            if (auto* reward = popups->CreateAs<PopupRewardItems>(PopupType::PopupRewardItems))
                reward->Open(std::vector<RewardItemData>{RewardItemData(slot.rewardIndex, slot.rewardCount)});
        // Only the kind of spin that was pressed is used up, also when the grant comes after midnight.
        if (spinMode_ == Mode::Free) player->SetDailyBonusReceived();
        if (spinMode_ == Mode::Ad) player->SetIsDailyADPlayabled(false);
    }
    // Has to come before UpdateSpinData: once enableButton is true, that call may point
    // rouletteBody at the other wheel, and the body just spun would keep its final angle.
    if (engine::GameObject* body = rouletteBody.Get()) body->GetTransform()->SetLocalRotationZ(defaultRotate);
    enableButton = true;
    UpdateSpinData();
    SetActive(objCloseButton, true);
}

void PopupDailyBonus::OnEventClose() {
    // Ignoring the request during a spin keeps the popup open until the prize has been granted.
    if (!enableButton) return;
    Popup::OnEventClose();
}

void PopupDailyBonus::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupDailyBonus, kTemplate, Build);
}
