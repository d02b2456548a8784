#include "ui/CurrencyBar.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ChangeSpriteSeasonEventCoin.h"
#include "ui/SupportCanvasScreenAnchoredPositionY.h"
#include "ui/SupportNotchScreenAnchoredPosition.h"
#include "ui/SupportNotchScreenCanvasScaler.h"
#include "ui/UIManager.h"
#include "ui/UpdateCoin.h"
#include "ui/UpdateHeart.h"
#include "ui/UpdateSeasonEventCoin.h"
#include "ui/UpdateSoftCoin.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The layer the bar camera draws, and what it draws on.
constexpr int kUILayer = 5;
constexpr float kPanelHeight = 90;
constexpr float kGroupWidth = 168;
constexpr float kGroupHeight = 60;

const Color kPanelColor(0.16f, 0.11f, 0.22f, 0.85f);
const Color kPillColor(0.05f, 0.03f, 0.08f, 0.6f);
const Color kPlusColor(0.38f, 0.78f, 0.31f, 1);

GameObject* Ui(engine::World& w, const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = engine::CreateUIObject(w, name, parent);
    auto* rt = engine::RectOf(go);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
}

engine::Image* Fill(GameObject* go, Color c, const char* sprite = "UI/Skin/Pill") {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = c;
    return img;
}

engine::Text* Label(engine::World& w, const char* name, GameObject* parent, const std::string& s, int size,
                    Vector2 pos, Vector2 box) {
    GameObject* go = Ui(w, name, parent, pos, box);
    auto* t = go->AddComponent<engine::Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = Color::White();
    // Big balances shrink to fit their pill instead of running under the "+".
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 14;
    t->resizeTextMaxSize = size;
    return t;
}

// A rounded pill with an icon at its left end; the number sits to the icon's right.
GameObject* Group(engine::World& w, const char* name, GameObject* panel, float x) {
    GameObject* g = Ui(w, name, panel, {x, 0}, {kGroupWidth, kGroupHeight});
    Fill(g, kPillColor);
    return g;
}

// Puts the group's own origin where reward icons flying into it, which move in its local space, end
// their flight on its icon: the icon then sits at `iconLocal` from the origin. The pill stays where it is.
void SetFlightOrigin(GameObject* group, Vector2 iconLocal) {
    auto* rt = engine::RectOf(group);
    Vector2 size{kGroupWidth, kGroupHeight};
    Vector2 icon{26, kGroupHeight / 2};  // the icon's centre from the pill's lower left
    Vector2 pivot{(icon.x - iconLocal.x) / size.x, (icon.y - iconLocal.y) / size.y};
    Vector2 centre = rt->AnchoredPosition();
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition({centre.x + (pivot.x - 0.5f) * size.x, centre.y + (pivot.y - 0.5f) * size.y});
}

GameObject* Icon(engine::World& w, const char* name, GameObject* group, const char* sprite) {
    GameObject* icon = Ui(w, name, group, {-kGroupWidth / 2 + 26, 0}, {48, 48});
    Fill(icon, Color::White(), sprite);
    return icon;
}

engine::Button* PlusButton(engine::World& w, GameObject* group) {
    GameObject* go = Ui(w, "ButtonPlus", group, {kGroupWidth / 2 - 18, 0}, {40, 40});
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = Fill(go, kPlusColor, "UI/Skin/Disc");
    Fill(Ui(w, "Icon", go, {0, 0}, {30, 30}), Color::White(), "UI/Icon/Plus")->raycastTarget = false;
    return button;
}

}  // namespace

void BuildCurrencyBar(engine::World& w, UIManager* ui) {
    if (!ui) return;
    GameObject* layer = w.CreateGameObject("CoinCurrencyLayer", ui->GetGameObject());

    auto* camera = w.CreateGameObject("CoinCurrencyCamera", layer)->AddComponent<engine::Camera>();
    camera->depth = UIManager::kBarDepthUnderPopup;
    camera->clearColor = false;
    camera->cullingMask = 1 << kUILayer;
    ui->CoinCurrencyCamera = camera;

    GameObject* canvasGo = engine::CreateUIObject(w, "CoinCurrencyCanvas", layer);
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 100;
    canvasGo->AddComponent<engine::CanvasScaler>()->referenceResolution = {720, 1280};
    SupportNotchScreenCanvasScaler::FitPortrait(canvasGo);

    // Across the top edge, centred on its anchor so the shown y (-45) puts its top on the edge and the
    // hidden y (80) takes it off the screen.
    GameObject* panel = engine::CreateUIObject(w, "CoinCurrencyPanel", canvasGo);
    auto* panelRect = engine::RectOf(panel);
    panelRect->SetAnchors({0, 1}, {1, 1});
    panelRect->SetPivot({0.5f, 0.5f});
    panelRect->SetSizeDelta({0, kPanelHeight});
    panelRect->SetAnchoredPosition({0, UIManager::kBarHiddenY});
    Fill(panel, kPanelColor, "UI/Skin/Band")->type = engine::ImageType::Sliced;
    ui->ObjCoinCurrencyPanel = panel;
    // Where the panel would sit on a screen with a notch, below it.
    panel->AddComponent<SupportNotchScreenAnchoredPosition>()->yPosition = UIManager::kBarShownY - 40;
    panel->AddComponent<SupportCanvasScreenAnchoredPositionY>()->yPosition = UIManager::kBarShownY - 40;

    // Hearts: the count on the icon, the countdown (or full text) beside it.
    GameObject* heartGroup = Group(w, "Heart", panel, -270);
    GameObject* heartIcon = Icon(w, "HeartIcon", heartGroup, "UI/Icon/Heart");
    engine::Text* heartCount = Label(w, "TextHeartCount", heartIcon, "5", 28, {0, 0}, {48, 48});
    engine::Text* heartTime = Label(w, "TextHeartRefillTime", heartGroup, "", 24, {4, 0}, {80, 48});
    GameObject* unlimited = Ui(w, "ObjUnlimitHeart", heartIcon, {0, 0}, {48, 48});
    Label(w, "Text", unlimited, "\xE2\x88\x9E", 32, {0, 0}, {48, 48});
    unlimited->SetActive(false);
    engine::Button* heartPlus = PlusButton(w, heartGroup);
    heartPlus->onClick.Add([ref = engine::Ref<UIManager>(ui)] {
        if (UIManager* m = ref.Get()) m->OnPressHeartShop();
    });
    heartPlus->GetGameObject()->SetActive(false);
    auto* heart = heartGroup->AddComponent<UpdateHeart>();
    heart->ObjHeartPlusButton = heartPlus->GetGameObject();
    heart->ObjUnlimitHeart = unlimited;
    heart->TextHeartCount = heartCount;
    heart->TextHeartRefillTime = heartTime;
    heart->TweenHeartImage = heartIcon;
    ui->listHeart = {heart};
    ui->listHeartPosition = {heartIcon->GetTransform()};

    // Coins, with the "+" that opens the coin shop.
    GameObject* coinGroup = Group(w, "Coin", panel, -90);
    GameObject* coinIcon = Icon(w, "CoinIcon", coinGroup, "UI/Icon/Coin");
    engine::Text* coinText = Label(w, "TextCoin", coinGroup, "0", 28, {4, 0}, {80, 48});
    auto* coin = coinText->GetGameObject()->AddComponent<UpdateCoin>();
    engine::Button* coinPlus = PlusButton(w, coinGroup);
    coinPlus->onClick.Add([ref = engine::Ref<UIManager>(ui), button = engine::Ref<engine::Button>(coinPlus)] {
        if (UIManager* m = ref.Get()) m->OnPopupShopCoin(button.Get());
    });
    SetFlightOrigin(coinGroup, {-217, 4});
    ui->listUpdateCoin = {coin};
    ui->listCoinButton = {coinPlus};
    ui->listCoinPosition = {coinIcon->GetTransform()};

    GameObject* softGroup = Group(w, "SoftCoin", panel, 90);
    GameObject* softIcon = Icon(w, "SoftCoinIcon", softGroup, "UI/Icon/Star");
    engine::Text* softText = Label(w, "TextSoftCoin", softGroup, "0", 28, {22, 0}, {112, 48});
    auto* soft = softText->GetGameObject()->AddComponent<UpdateSoftCoin>();
    SetFlightOrigin(softGroup, {-90, 4});
    ui->listUpdateSoftCoin = {soft};
    ui->ObjSoftCoin = softGroup;
    ui->listStarPosition = {softIcon->GetTransform()};

    // The season coin group; its counter hides it at start while no event runs.
    GameObject* seasonGroup = Group(w, "SeasonEventCoin", panel, 270);
    auto* seasonButton = seasonGroup->AddComponent<engine::Button>();
    GameObject* seasonIcon = Icon(w, "SeasonEventCoinIcon", seasonGroup, "UI/Icon/SeasonCoin");
    seasonIcon->AddComponent<ChangeSpriteSeasonEventCoin>();
    engine::Text* seasonText = Label(w, "TextSeasonEventCoin", seasonGroup, "0", 28, {22, 0}, {112, 48});
    auto* season = seasonText->GetGameObject()->AddComponent<UpdateSeasonEventCoin>();
    seasonButton->onClick.Add([ref = engine::Ref<UpdateSeasonEventCoin>(season)] {
        if (UpdateSeasonEventCoin* s = ref.Get()) s->OnPressButton();
    });
    SetFlightOrigin(seasonGroup, {0, 0});
    ui->updateSeasonEventCoin = season;
    ui->ObjSeasonEventCoin = seasonGroup;

    ui->listObjCurrency = {heartGroup, coinGroup, softGroup, seasonGroup};
    layer->SetLayerRecursively(kUILayer);
}
