/*
 * Builds the coin shop in code and runs it, either as a popup or as a lobby page. Build makes a
 * panel with two views, a short one and a full one, both holding package rows above pack rows. On
 * start the popup shows one view, and FillRows hands the rows their goods and the spot the coins
 * fly to. A pressed row grants its goods to the player first and only then starts the coin flight.
 * Closing wraps the close callback so that the currency bar is restored after the shop is gone.
 */
#include "liveops/PopupShopCoin.h"

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"
#include "ui/UpdateCoin.h"

namespace {

using AM = AppEventManager;
using engine::Vector2;

const engine::Color kRowColor(1.0f, 0.98f, 0.93f, 1);
const engine::Color kPackageColor(1.0f, 0.93f, 0.78f, 1);
const engine::Color kBuy(0.36f, 0.67f, 0.31f, 1);
const engine::Color kMore(0.3f, 0.55f, 0.85f, 1);
const engine::Color kInk(0.29f, 0.2f, 0.15f, 1);
constexpr float kRowWidth = 580;

// Where a transform sits on screen, through the camera of the canvas it is drawn by.
engine::Vector2 ViewportOf(engine::Transform* t) {
    // A missing transform gives a default vector; a missing canvas passes a null camera on to the
    // conversion.
    if (!t) return {};
    engine::Canvas* canvas = t->GetGameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->RootCanvas();
    engine::Vector3 vp = engine::WorldToViewport(canvas ? canvas->EventCamera() : nullptr, t->Position());
    return {vp.x, vp.y};
}

engine::Canvas* RootCanvasOf(engine::GameObject* go) {
    engine::Canvas* canvas = go ? go->GetComponentInParent<engine::Canvas>() : nullptr;
    return canvas ? canvas->RootCanvas() : nullptr;
}

engine::Image* Icon(engine::World& w, engine::GameObject* parent, const std::string& name, Vector2 size,
                    Vector2 at) {
    return PopupLook::Picture(w, parent, name, "", size, at);
}

// Hands the same label back so that it can wrap a Label call in place. A font already chosen is
// kept; the default fills in only an empty one.
engine::Text* Ink(engine::Text* t) {
    t->color = kInk;
    if (t->font.empty()) t->font = "FontTitle";
    return t;
}

template <class Row>
engine::Text* BuyButton(engine::World& w, engine::GameObject* row, Row* script, float x) {
    // Button and label are created together, but only the label is returned, by way of the out
    // parameter. PackageRow gets back to the button as the label's parent, so the label must stay
    // a direct child.
    engine::Ref<Row> self(script);
    engine::Text* label = nullptr;
    PopupLook::Button(
        w, row, "ButtonPurchase", "Get", "SHOP_COIN_GET", {x, 0}, {150, 68}, kBuy,
        [self] {
            if (self) self->OnPressPurchaseButton();
        },
        &label);
    return label;
}

ItemsShopCoin* PackRow(engine::World& w, engine::GameObject* parent, int i, float y) {
    engine::GameObject* row =
        PopupLook::Panel(w, parent, "ItemsShopCoin" + std::to_string(i), {kRowWidth, 80}, {0, y}, kRowColor);
    row->GetComponent<engine::Image>()->sprite = "UI/Skin/Card";
    auto* script = row->AddComponent<ItemsShopCoin>();
    // Offsets count from the row's centre: with a width of 580 the icon lies at -290 + 60 = -230
    // and the buy button at 290 - 90 = 200, spanning 125 to 275.
    script->ImageIcon = Icon(w, row, "ImageIcon", {72, 72}, {-kRowWidth / 2 + 60, 0});
    script->TextCoinValue = Ink(PopupLook::Label(w, row, "TextCoinValue", "", "", 36, {-60, 0}, {220, 60},
                                                 engine::TextAnchor::MiddleLeft));
    script->TextPrice = BuyButton(w, row, script, kRowWidth / 2 - 90);
    return script;
}

ItemsShopCoinPackage* PackageRow(engine::World& w, engine::GameObject* parent, int i, float y) {
    engine::GameObject* row = PopupLook::Panel(w, parent, "ItemsShopCoinPackage" + std::to_string(i),
                                               {kRowWidth, 104}, {0, y}, kPackageColor);
    row->GetComponent<engine::Image>()->sprite = "UI/Skin/Card";
    auto* script = row->AddComponent<ItemsShopCoinPackage>();
    script->ImageIcon = Icon(w, row, "ImageIcon", {88, 88}, {-kRowWidth / 2 + 60, 0});
    script->TextRewardCoin = Ink(PopupLook::Label(w, row, "TextRewardCoin", "", "", 34, {-60, 24}, {150, 50},
                                                  engine::TextAnchor::MiddleLeft));
    // Two slots for extra goods, at x = -130 and -20 with their texts 52 further right. SetData
    // fills slot k from the package's good k, so a package with a third good needs a third slot to
    // show it.
    for (int k = 0; k < 2; ++k) {
        float x = -130 + 110.0f * static_cast<float>(k);
        script->ImageRewardItems.emplace_back(
            Icon(w, row, "ImageRewardItem" + std::to_string(k), {44, 44}, {x, -26}));
        script->TextRewardValue.emplace_back(
            Ink(PopupLook::Label(w, row, "TextRewardValue" + std::to_string(k), "", "", 28, {x + 52, -26},
                                 {70, 44}, engine::TextAnchor::MiddleLeft)));
    }
    script->TextPrice = BuyButton(w, row, script, kRowWidth / 2 - 90);
    script->ButtonPurchase = script->TextPrice->GetGameObject()->Parent();
    return script;
}

// Rows from the top of a view down: the packages, then the packs.
void FillView(engine::World& w, PopupShopCoin* p, engine::GameObject* view, int packs, float top,
              std::vector<engine::Ref<ItemsShopCoin>>& packRows,
              std::vector<engine::Ref<ItemsShopCoinPackage>>& packageRows) {
    float y = top;
    for (int i = 0; i < 2; ++i, y -= 116) packageRows.emplace_back(PackageRow(w, view, i, y));
    // The loop leaves y at top - 232. Adding 12 puts the first pack at top - 220: its upper edge
    // is then top - 180, 12 below the last package's lower edge at top - 168. The packs follow
    // every 88, 80 for the row and 8 of gap.
    y += 116 - 104;
    for (int i = 0; i < packs; ++i, y -= 88) packRows.emplace_back(PackRow(w, view, i, y));
    (void)p;
}

engine::GameObject* Build(engine::World& w, bool lobby) {
    auto* p =
        PopupLook::Root<PopupShopCoin>(w, lobby ? PopupShopCoin::kLobbyTemplate : PopupShopCoin::kTemplate);
    engine::GameObject* root = p->GetGameObject();
    p->IsLobby = lobby;
    // OnStarted shows the close button only for the POPUP target, so this keeps it off the lobby
    // page.
    if (lobby) p->openTarget = PopupShopCoin::eShopOpenTarget::LOBBY_STAGE;
    // The lobby page sits under the currency bar and above the tab bar.
    Vector2 panelSize = lobby ? Vector2{660, 980} : Vector2{660, 1080};
    Vector2 panelAt = lobby ? Vector2{0, -10} : Vector2{0, -20};
    engine::GameObject* panel = PopupLook::Panel(w, root, "MainView", panelSize, panelAt);
    p->MainView = panel;
    auto* ani = panel->AddComponent<engine::Animator>();
    ani->AddState(PopupShopCoin::kStateShort, 0.4f);
    ani->AddState(PopupShopCoin::kStateFull, 0.4f);
    p->ani = ani;
    float top = panelSize.y / 2;
    Ink(PopupLook::Label(w, panel, "TextTitle", "Coin Shop", "SHOP_COIN_TITLE", 44, {0, top - 56},
                         {440, 64}));

    // The shop's own coin counter; the granted coins fly to it.
    engine::GameObject* pill = PopupLook::Panel(w, panel, "Coin", {220, 64}, {0, top - 124}, kRowColor);
    pill->GetComponent<engine::Image>()->sprite = "UI/Skin/Pill";
    engine::Image* coinIcon = Icon(w, pill, "CoinIcon", {60, 60}, {-80, 0});
    coinIcon->sprite = "UI/Icon/Coin";
    engine::Text* coinText = Ink(PopupLook::Label(w, pill, "TextCoin", "0", "", 32, {24, 0}, {140, 56}));
    auto* up = coinText->GetGameObject()->AddComponent<UpdateCoin>();
    up->text = coinText;
    p->upCoin = up;
    p->positionCoin = coinIcon->GetTransform();

    engine::GameObject* short1 = engine::CreateUIObject(w, "ObjMainType1", panel);
    engine::GameObject* content1 = engine::CreateUIObject(w, "Content", short1);
    engine::GameObject* full2 = engine::CreateUIObject(w, "ObjMainType2", panel);
    engine::GameObject* content2 = engine::CreateUIObject(w, "Content", full2);
    p->ObjMainType1 = short1;
    p->ObjMainType2 = full2;
    p->ObjMainTypeContent1 = content1;
    p->ObjMainTypeContent2 = content2;
    float rowsTop = top - 210;
    FillView(w, p, content1, 3, rowsTop, p->shopCoinScriptType1, p->shopCoinPackageScriptType1);
    FillView(w, p, content2, 6, rowsTop, p->shopCoinScriptType2, p->shopCoinPackageScriptType2);
    engine::Ref<PopupShopCoin> self(p);
    // The offset repeats FillView's spacing: two packages at 116 and three packs at 88, then 30
    // more, give rowsTop - 526. The last short pack ends at rowsTop - 436 and the button, 84 high,
    // begins at rowsTop - 484. Change the row counts or spacing and this must follow.
    engine::Button* more = PopupLook::Button(w, content1, "ButtonGoType2", "More offers", "SHOP_COIN_MORE",
                                             {0, rowsTop - 116 * 2 - 88 * 3 - 30}, {300, 84}, kMore, [self] {
                                                 if (self) self->OnPressGoType2();
                                             });
    p->ListTweenObjects.emplace_back(more->GetGameObject());

    // Index i belongs to pack i, and likewise for the packages below; a list that is too short
    // leaves later rows without a sprite.
    p->SpriteCoinIcons = {"Shop/Coin1", "Shop/Coin2", "Shop/Coin3", "Shop/Coin4", "Shop/Coin5", "Shop/Coin6"};
    p->SpriteCoinPackageIcons = {"Shop/Package1", "Shop/Package2"};

    engine::Button* close =
        PopupLook::CloseButton(w, panel, {panelSize.x / 2 - 44, top - 44}, {70, 70}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    p->objClose = close->GetGameObject();
    return root;
}

// After the shop has gone: the bar shows the balance again and goes where the screen below wants it.
void RestoreBarAfterShop() {
    // Cleared ahead of the check because the flag is static and must not stay set when there is no
    // UIManager to talk to.
    UIManager::holdOnUpdateCoin = false;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->SetCoinCurrencyMenuLayer(false);
    PopupManager* popups = PopupManager::Instance();
    PopupType below = popups ? popups->CurrentPopupType : PopupType::PopupNone;
    SceneControlManager* scenes = SceneControlManager::InstanceIfAny();
    bool inGame = scenes && scenes->CurrentSceneType == SceneType::Game;
    // The in-game item store gets the menu layer turned on again in any scene, the two game over
    // popups only in the Game scene. With another popup below, or none, the bar is hidden in the
    // Game scene and elsewhere just left with the layer off.
    if (below == PopupType::PopupInGameItemStore ||
        (inGame && (below == PopupType::PopupGameOver || below == PopupType::PopupWinningStreakGameOver))) {
        ui->SetCoinCurrencyMenuLayer(true);
        return;
    }
    if (inGame) ui->HideCoinCurrencyMenuLayer(true);
}

void GrantFlight(engine::GameObject* row, engine::Image* icon, engine::Vector2 target, int coins,
                 engine::Transform* effectSource, engine::Vector2 offset, UIManager::FlyCallback callback) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The first flight works in viewport coordinates, so the world-space target is converted with
    // the root canvas's camera, and the callback plays no part in it. The second gets the source
    // transform, offset and callback as they are.
    if (ui->abTestTypeA) {
        engine::Canvas* canvas = RootCanvasOf(row);
        engine::Vector2 from = icon ? ViewportOf(icon->GetTransform()) : engine::Vector2{};
        engine::Camera* cam = canvas ? canvas->EventCamera() : nullptr;
        engine::Vector3 to = engine::WorldToViewport(cam, {target.x, target.y, 0});
        ui->ShowGetCoinCustom(canvas, from, {to.x, to.y}, nullptr, coins, 30);
    } else {
        ui->ShowGetCoinEffect(effectSource, offset, std::move(callback), coins);
    }
}

}  // namespace

std::string CountTimes(int count) {
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    std::string format = texts ? texts->GetLangValue("SHOP_COUNT_TIMES") : std::string();
    // A missing manager and a missing text both end up here, and 5 then reads "x5". A format
    // without {0} comes back unchanged, and only the first {0} is replaced.
    if (format.empty()) format = "x{0}";
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(count));
    return format;
}

// ---- rows

void ItemsShopCoin::SetData(const ShopCoinData& pack, const std::string& icon, AM::PurchaseTypeOfPopup kind) {
    shopCoinData = pack;
    purchaseTypeOfPopup = kind;
    if (engine::Text* t = TextCoinValue.Get()) t->text = std::to_string(pack.coin);
    if (engine::Image* img = ImageIcon.Get()) {
        img->sprite = icon;
        // Comes after the sprite is assigned because the native size is the sprite's, and it
        // replaces the size given when the row was built.
        img->SetNativeSize();
    }
}

void ItemsShopCoin::OnPressPurchaseButton() {
    OnPurchaseSuccess();
}

// The coins are credited before the flight starts, so the balance doesn't depend on the animation
// running. Without a player nothing is granted or flown, though the loading cover has been told to
// hide by then.
void ItemsShopCoin::OnPurchaseSuccess() {
    AM::m_TempBox.IsPay = true;
    UIManager* ui = UIManager::Instance();
    if (ui) ui->HideLoading();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player) return;
    if (ui && !ui->abTestTypeA) ui->SetCoinCurrencyMenuLayer(false);
    player->RewardServerItem(ServerItemIndex::Coin, shopCoinData.coin,
                             AM::ItemEarnedBy::Purchased_with_Real_Money, player->CurrentLevelNo, true);
    // The flight can end after the shop has closed and taken the row with it, hence the Ref in the
    // callback.
    engine::Ref<ItemsShopCoin> self(this);
    GrantFlight(GetGameObject(), ImageIcon.Get(), CoinEffectOffset, shopCoinData.coin,
                ImageIcon ? ImageIcon->GetTransform() : nullptr, CoinEffectOffset, [self] {
                    if (self) self->CallbackShopCoin();
                });
}

void ItemsShopCoinPackage::SetData(const ShopCoinPackageData& package, const std::string& icon, int shopKind,
                                   AM::PurchaseTypeOfPopup kind) {
    coinPackageData = package;
    coinShopType = shopKind;
    purchaseTypeOfPopup = kind;
    if (engine::Image* img = ImageIcon.Get()) {
        img->sprite = icon;
        img->SetNativeSize();
    }
    if (engine::Text* t = TextRewardCoin.Get()) t->text = Utils::GetCurrencyNumberString(package.coinValue);
    UIManager* ui = UIManager::Instance();
    // The image and text slots are bounded separately, so a row may have more of one than the
    // other. Goods beyond the slots are not drawn, yet OnPurchaseSuccess still grants them.
    for (std::size_t i = 0; i < package.listRewardItemDatas.size(); ++i) {
        const RewardItemData& good = package.listRewardItemDatas[i];
        if (i < ImageRewardItems.size())
            if (engine::Image* img = ImageRewardItems[i].Get())
                img->sprite = ui ? ui->GetServerRewardItemTypeSprite(good.item_index) : std::string();
        if (i >= TextRewardValue.size()) continue;
        engine::Text* t = TextRewardValue[i].Get();
        if (!t) continue;
        if (good.item_index == ServerItemIndex::UnlimitHeartMinute) {
            LocalizingStringManager* texts = LocalizingStringManager::Instance();
            // The value is in minutes and integer division keeps whole hours: 120 shows 2, and so
            // does 150.
            t->text = std::to_string(good.value / 60) + (texts ? texts->GetLangValue("SHOP_HOURS") : "");
        } else {
            t->text = CountTimes(good.value);
        }
    }
}

void ItemsShopCoinPackage::OnPressPurchaseButton() {
    OnPurchaseSuccess();
}

void ItemsShopCoinPackage::OnPurchaseSuccess() {
    AM::m_TempBox.IsPay = true;
    UIManager* ui = UIManager::Instance();
    if (ui) ui->HideLoading();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player) return;
    player->RewardServerItem(ServerItemIndex::Coin, coinPackageData.coinValue,
                             AM::ItemEarnedBy::Purchased_with_Real_Money, player->CurrentLevelNo, true);
    // Extra goods are credited under a different source than the coins and take no part in the
    // flight, which carries coinValue alone.
    for (const RewardItemData& good : coinPackageData.listRewardItemDatas)
        player->RewardServerItem(good.item_index, good.value, AM::ItemEarnedBy::Package_Product, -1, false);
    GrantFlight(GetGameObject(), ImageIcon.Get(), CoinEffectOffset, coinPackageData.coinValue,
                TextRewardCoin ? TextRewardCoin->GetTransform() : nullptr, CoinEffectOffset, nullptr);
    SoundSFX::Play(SFXIndex::Zunt_Lobby_Purchase);
}

// ---- the shop

const std::array<ShopCoinPackageData, 2>& PopupShopCoin::shopCoinPackageData() {
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid. The array size, FillView's loop of two and SpriteCoinPackageIcons have to grow
    // together if a package is added.
    static const std::array<ShopCoinPackageData, 2> packages{{
        {50, {{ServerItemIndex::Heart, 5}, {ServerItemIndex::LevelUpItem, 5}}},
        {100, {{ServerItemIndex::Heart, 5}, {ServerItemIndex::LevelUpItem, 10}}},
    }};
    return packages;
}

UpdateCoin* PopupShopCoin::PopupUpdateCoin() const {
    return upCoin.Get();
}

void PopupShopCoin::OnStarted() {
    // Resting positions are taken at the start, before the contents have been scrolled;
    // ChangeDefaultView returns to them.
    if (engine::GameObject* c = ObjMainTypeContent1.Get())
        positionDefaultContent1 = c->GetTransform()->Position();
    if (engine::GameObject* c = ObjMainTypeContent2.Get())
        positionDefaultContent2 = c->GetTransform()->Position();
    if (engine::GameObject* close = objClose.Get()) close->SetActive(openTarget == eShopOpenTarget::POPUP);
    purchaseReachedStep = AM::PurchaseReachedStep::PopupOpened;
    pageExpandedType = AM::CoinShopPageExpandedType::Unexpanded;
    ShowViews();
    FillRows();
    if (!IsLobby)
        if (UIManager* ui = UIManager::Instance()) ui->HideCoinCurrencyMenuLayer(true);
    if (engine::Animator* a = ani.Get()) a->Play(kStateShort);
}

void PopupShopCoin::ShowViews() {
    // The two conditions are opposites, so just one view shows: the full one in the lobby, the
    // short one in the popup.
    if (engine::GameObject* v = ObjMainType2.Get()) v->SetActive(IsLobby);
    if (engine::GameObject* v = ObjMainType1.Get()) v->SetActive(!IsLobby);
}

void PopupShopCoin::FillRows() {
    engine::Vector2 target{};
    if (engine::Transform* t = positionCoin.Get()) target = {t->Position().x, t->Position().y};
    auto icon = [](const std::vector<std::string>& list, std::size_t i) {
        return i < list.size() ? list[i] : std::string();
    };
    const auto kind = AM::PurchaseTypeOfPopup::Regual_Coin_Store;
    const auto& packages = shopCoinPackageData();
    auto fillPackages = [&](std::vector<engine::Ref<ItemsShopCoinPackage>>& rows) {
        for (std::size_t i = 0; i < rows.size() && i < packages.size(); ++i)
            if (ItemsShopCoinPackage* row = rows[i].Get()) {
                row->SetData(packages[i], icon(SpriteCoinPackageIcons, i),
                             static_cast<int>(CoinShopType::Regular), kind);
                row->CoinEffectOffset = target;
            }
    };
    fillPackages(shopCoinPackageScriptType1);
    fillPackages(shopCoinPackageScriptType2);
    // The short view offers the smallest two packs and the largest.
    const std::size_t shortPacks[] = {0, 1, 5};
    // The limit of 3 is the length of shortPacks. Row 2 gets pack 5 and, by the same index, the
    // icon Shop/Coin6. shopCoinData is indexed directly here, so it must hold at least six packs.
    for (std::size_t i = 0; i < shopCoinScriptType1.size() && i < 3; ++i)
        if (ItemsShopCoin* row = shopCoinScriptType1[i].Get()) {
            row->SetData(shopCoinData[shortPacks[i]], icon(SpriteCoinIcons, shortPacks[i]), kind);
            row->CoinEffectOffset = target;
        }
    for (std::size_t i = 0; i < shopCoinScriptType2.size() && i < shopCoinData.size(); ++i)
        if (ItemsShopCoin* row = shopCoinScriptType2[i].Get()) {
            row->SetData(shopCoinData[i], icon(SpriteCoinIcons, i), kind);
            row->CoinEffectOffset = target;
        }
}

// Goes one way: the short view comes back through ShowViews, which ChangeDefaultView runs.
void PopupShopCoin::OnPressGoType2() {
    if (engine::GameObject* v = ObjMainType1.Get()) v->SetActive(false);
    if (engine::GameObject* v = ObjMainType2.Get()) v->SetActive(true);
    if (engine::Animator* a = ani.Get()) a->Play(kStateFull);
    pageExpandedType = AM::CoinShopPageExpandedType::Expanded;
    SoundSFX::Play(SFXIndex::CollectFly);
}

void PopupShopCoin::ChangeDefaultView() {
    auto reset = [](engine::GameObject* c, engine::Vector3 home) {
        if (!c) return;
        engine::Vector3 p = c->GetTransform()->Position();
        // Only y goes home, which undoes vertical movement; x and z stay where they are now.
        c->GetTransform()->SetPosition({p.x, home.y, p.z});
    };
    reset(ObjMainTypeContent1.Get(), positionDefaultContent1);
    reset(ObjMainTypeContent2.Get(), positionDefaultContent2);
    ShowViews();
}

void PopupShopCoin::OnEventClose() {
    // Must come before the wrapping: a second press during the close animation would otherwise
    // wrap the callback again and restore the bar twice.
    if (IsClosed() || doingCloseAnimate) return;
    // The bar is put back once the shop is gone, so the popup below decides where it goes.
    Callback previous = eventClose;
    // The old callback is copied into the lambda because eventClose itself is being overwritten.
    // The popup isn't captured, so the lambda doesn't need it alive. The bar is settled first,
    // leaving the caller's callback the last word.
    eventClose = [previous] {
        RestoreBarAfterShop();
        if (previous) previous();
    };
    Popup::OnEventClose();
}

void PopupShopCoin::RegisterTemplate(engine::World& world) {
    // One Build serves both forms. The popup is registered under its PopupType, the lobby page by
    // name with the world.
    PopupList::RegisterTemplate(world, PopupType::PopupShopCoin, kTemplate,
                                [](engine::World& w) { return Build(w, false); });
    world.RegisterTemplate(kLobbyTemplate, [](engine::World& w) { return Build(w, true); });
}
