/*
 * Builds the heart shop and the heart charge popup, and runs the sale of hearts for coins. A press
 * on the buy button checks the balance and starts the effect, but nothing is paid yet. When
 * CheckEnd sees the animation near its end it raises the completion event, which leads to
 * StepBuyComplete, where coins and hearts change hands and the popup closes. isBuyed limits the
 * popup to one sale and decides whether a promotion follows the close.
 */
#include "liveops/PopupShopHeart.h"

#include <cstdio>

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "liveops/QelCrossPromotion.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/UIManager.h"

namespace {

using AM = AppEventManager;
using engine::Vector2;

const engine::Color kInk(0.29f, 0.2f, 0.15f, 1);
const engine::Color kCard(1.0f, 0.98f, 0.93f, 1);
const engine::Color kBuy(0.36f, 0.67f, 0.31f, 1);

// Returns the label it was given, so it can wrap a Label call. A title gets FontTitle only if no
// font is set yet; with title false the font stays untouched.
engine::Text* Ink(engine::Text* t, bool title = true) {
    t->color = kInk;
    if (title && t->font.empty()) t->font = "FontTitle";
    return t;
}

engine::GameObject* BuildHeartShop(engine::World& w) {
    auto* p = PopupLook::Root<PopupShopHeart>(w, PopupShopHeart::kTemplate);
    constexpr Vector2 size{600, 640};
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", size);
    p->MainView = panel;
    Ink(PopupLook::Label(w, panel, "TextTitle", "More hearts", "SHOP_HEART_TITLE", 44, {0, 262}, {460, 64}));

    // What the player has now and when the next heart comes.
    PopupLook::Picture(w, panel, "ImageHeart", "UI/Icon/Heart", {150, 150}, {0, 140});
    // This label and the refill time start empty because OnFrame writes them.
    engine::Text* own = PopupLook::Label(w, panel, "TextOwnHeartCount", "", "", 52, {0, 140}, {150, 100});
    own->color = engine::Color::White();
    own->font = "FontTitle";
    p->TextOwnHeartCount = own;
    p->TextRefillTime =
        Ink(PopupLook::Label(w, panel, "TextRefillTime", "", "", 30, {0, 40}, {400, 48}), false);

    engine::GameObject* card = PopupLook::Panel(w, panel, "Item", {480, 150}, {0, -88}, kCard);
    card->GetComponent<engine::Image>()->sprite = "UI/Skin/Card";
    PopupLook::Picture(w, card, "ImageItem", "Reward/Heart", {100, 100}, {-150, 0});
    // A fixed text that does not follow itemCount; a new count has to be changed here as well as
    // in OnStarted.
    Ink(PopupLook::Label(w, card, "TextItemCount", "x5", "", 40, {-50, 0}, {100, 60}));
    Ink(PopupLook::Label(w, card, "TextItemDesc", "", "SHOP_HEART_DESC", 26, {110, 0}, {220, 130}), false);

    // The button handlers capture a Ref and test it before use, so a press does nothing once the
    // Ref is empty.
    engine::Ref<PopupShopHeart> self(p);
    engine::Button* buy =
        PopupLook::Button(w, panel, "ButtonBuy", "", "", {0, -236}, {280, 92}, kBuy, [self] {
            if (self) self->OnPressBuyItem();
        });
    PopupLook::Picture(w, buy->GetGameObject(), "ImageCoin", "UI/Icon/Coin", {56, 56}, {-60, 0});
    // The label is looked up below the button and moved right to make room for the coin picture.
    // If none is found, TextPrice stays null and OnStarted skips it.
    engine::Text* price = buy->GetGameObject()->GetComponentInChildren<engine::Text>();
    if (price) {
        engine::RectOf(price->GetGameObject())->SetAnchoredPosition({30, 0});
        engine::RectOf(price->GetGameObject())->SetSizeDelta({140, 80});
    }
    p->TextPrice = price;
    p->ListTweenObjects.emplace_back(buy->GetGameObject());

    // The purchase effect over the panel, off until a purchase.
    engine::GameObject* fx = engine::CreateUIObject(w, "EffectBuyItem", panel);
    engine::RectOf(fx)->SetSizeDelta({220, 220});
    auto* effect = fx->AddComponent<EffectBuyItem>();
    effect->imgItem = PopupLook::Picture(w, fx, "imgItem", "", {180, 180}, {0, 0});
    engine::Text* count = PopupLook::Label(w, fx, "txtCount", "", "", 56, {60, -70}, {140, 70});
    count->color = engine::Color::White();
    count->font = "FontTitle";
    effect->txtCount = count;
    // The state must be registered under kState, the name that SetPlay plays.
    fx->AddComponent<engine::Animator>()->AddState(EffectBuyItem::kState, 1.0f);
    fx->SetActive(false);
    p->effectBuy = effect;

    // The button sits 40 units in from the top right corner: 600 / 2 - 40 = 260 across and 640 / 2
    // - 40 = 280 up.
    engine::Button* close =
        PopupLook::CloseButton(w, panel, {size.x / 2 - 40, size.y / 2 - 40}, {70, 70}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

engine::GameObject* BuildHeartCharge(engine::World& w) {
    auto* p = PopupLook::Root<PopupShopHeartCharge>(w, PopupShopHeartCharge::kTemplate);
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", {600, 520});
    p->MainView = panel;
    Ink(PopupLook::Label(w, panel, "TextTitle", "Refill hearts", "SHOP_HEART_CHARGE_TITLE", 42, {0, 200},
                         {460, 64}));
    PopupLook::Picture(w, panel, "ImageHeart", "Reward/UnlimitHeart", {160, 160}, {0, 50});
    p->textOrgPrice =
        Ink(PopupLook::Label(w, panel, "textOrgPrice", "", "", 30, {-90, -110}, {160, 50}), false);
    p->textRatedPrice = Ink(PopupLook::Label(w, panel, "textRatedPrice", "", "", 36, {90, -110}, {160, 50}));
    engine::Ref<PopupShopHeartCharge> self(p);
    // The same inset of 40 units as in the heart shop, written out: 600 / 2 - 40 = 260 and 520 / 2
    // - 40 = 220.
    engine::Button* close = PopupLook::CloseButton(w, panel, {260, 220}, {70, 70}, [self] {
        if (self) self->OnEventClose();
    });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

// ---- the purchase effect

void EffectBuyItem::OnStarted() {
    animator = GetComponent<engine::Animator>();
}

void EffectBuyItem::SetPlay(const std::string& sprite, int count) {
    if (engine::Image* img = imgItem.Get()) img->sprite = sprite;
    if (engine::Text* t = txtCount.Get()) t->text = std::to_string(count);
    // From here until CheckEnd clears the flag, OnPressBuyItem ignores further presses.
    playing_ = true;
    GetGameObject()->SetActive(true);
    // The object is built inactive, so OnStarted may not have filled the animator yet.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->Play(kState);
    StartRoutine(CheckEnd());
}

// Looks at the animation once a frame and finishes at 90 percent of it. Without an animator the
// end is not reached, so the completion event, and with it the sale, does not come.
engine::Routine EffectBuyItem::CheckEnd() {
    for (;;) {
        engine::Animator* a = animator.Get();
        if (a && a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 0.9f) {
            // Cleared before the handlers run, so they already see IsPlaying as false.
            playing_ = false;
            // With no handler added, the effect object stays active after the animation.
            if (!onCompleteEffectBuy_.Empty()) {
                // Off first: the handler may close the popup that holds the effect.
                GetGameObject()->SetActive(false);
                onCompleteEffectBuy_.Invoke();
            }
            co_await engine::NextFrame{};
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// ---- the heart shop

std::string PopupShopHeart::RefillText(int seconds) {
    // A negative time counts as zero. Minutes are not split into hours: 125 seconds give 02 and
    // 05, 3700 seconds give 61 and 40.
    if (seconds < 0) seconds = 0;
    char mm[16], ss[16];
    std::snprintf(mm, sizeof mm, "%02d", seconds / 60);
    std::snprintf(ss, sizeof ss, "%02d", seconds % 60);
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    std::string format = texts ? texts->GetLangValue("SHOP_HEART_REFILL") : std::string();
    // Used when there is no text manager or the text comes back empty.
    if (format.empty()) format = "+1 in {0}:{1}";
    // Each placeholder is searched for by itself, so a translation may swap them or leave one out.
    // Only the first match is replaced, and 3 is the length of "{0}".
    for (auto [key, value] : {std::pair<const char*, const char*>{"{0}", mm}, {"{1}", ss}})
        if (auto at = format.find(key); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

void PopupShopHeart::OnStarted() {
    Popup::OnStarted();
    // Price and count are set again at start, so values put on the instance earlier are lost.
    itemPrice = 50;
    itemCount = 5;
    if (UIManager* ui = UIManager::Instance()) ui->SetCoinCurrencyMenuLayer(true);
    if (engine::Text* t = TextPrice.Get()) t->text = std::to_string(itemPrice);
    if (EffectBuyItem* fx = effectBuy.Get()) {
        engine::Ref<PopupShopHeart> self(this);
        fx->OnCompleteEffectBuy().Add([self] {
            if (self) self->CompleteBuyLifeEffect();
        });
    }
}

void PopupShopHeart::OnFrame() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    // Without player data both labels keep their last text.
    if (!player) return;
    if (engine::Text* t = TextOwnHeartCount.Get()) t->text = std::to_string(player->HeartCount());
    if (engine::Text* t = TextRefillTime.Get()) t->text = RefillText(player->GetHeartRemainTimeSec());
}

void PopupShopHeart::OnPressBuyItem() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player || isBuyed || IsClosed()) return;
    // A second press while the effect plays would pay twice for one purchase.
    if (EffectBuyItem* fx = effectBuy.Get(); fx && fx->IsPlaying()) return;
    // The exact price is enough: 50 coins start the effect, 49 lead to the coin shop. Coins are
    // only checked here; StepBuyComplete takes them.
    if (player->Coin() >= itemPrice) {
        if (EffectBuyItem* fx = effectBuy.Get()) fx->SetPlay(effectTargetImage, itemCount);
        return;
    }
    // The shared box is filled before the coin shop opens, so the values are in place when that
    // popup starts.
    AM::m_TempBox.coinCategory = AM::CoinCategory::Heart;
    AM::m_TempBox.adAccessedBy = AM::AdAccessedBy::Coin_Store_Automatic_Popup;
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupShopCoin();
}

void PopupShopHeart::CompleteBuyLifeEffect() {
    StepBuyComplete();
}

void PopupShopHeart::StepBuyComplete() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player || isBuyed) return;
    player->DecreaseCoin(itemPrice);
    player->IncreaseHeart(itemCount, AM::ItemEarnedBy::Purchased_with_Coins, false);
    // Must be set before the close: OnEventClose copies the flag, and a false value there could
    // open the promotion after a purchase.
    isBuyed = true;
    OnEventClose();
}

void PopupShopHeart::OnEventClose() {
    // A second call during the close animation would wrap eventClose again and run the promotion
    // step twice.
    if (IsClosed() || doingCloseAnimate) return;
    // The opener's callback is kept and still runs, after the promotion step. Both values are
    // copied into the lambda, so it needs nothing from the popup when it is called later.
    Callback previous = eventClose;
    bool bought = isBuyed;
    // The promotion opens once the shop has gone, so it does not stack on a closing popup.
    eventClose = [previous, bought] {
        if (!bought && QelCrossPromotion::IsEnable())
            if (PopupManager* popups = PopupManager::Instance())
                if (Popup* promo = popups->Create(PopupType::PopupCrossPromotion)) promo->BaseOpen();
        if (previous) previous();
    };
    Popup::OnEventClose();
    // Undoes the call with true in OnStarted.
    if (UIManager* ui = UIManager::Instance()) ui->SetCoinCurrencyMenuLayer(false);
}

void PopupShopHeart::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupShopHeart, kTemplate, BuildHeartShop);
    // Registered with the world by name alone, so no PopupType is tied to this popup here.
    world.RegisterTemplate(PopupShopHeartCharge::kTemplate, BuildHeartCharge);
}
