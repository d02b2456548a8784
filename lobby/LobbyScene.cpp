#include "lobby/LobbyScene.h"

#include <algorithm>
#include <string>

#include "buildup/BuildUpManager.h"
#include "buildup/UIIconSelectMenu.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/EventTrigger.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "liveops/EventTemplates.h"
#include "liveops/SeasonDressing.h"
#include "lobby/BaseLobbyIcon.h"
#include "lobby/LobbyLook.h"
#include "lobby/LobbyPopupTemplates.h"
#include "lobby/LobbyToast.h"
#include "lobby/PopupSetting.h"
#include "lobby/SceneLobby.h"
#include "lobby/ScrollManager.h"
#include "lobby/UIBottomMenu.h"
#include "lobby/UIBottomMenuItem.h"
#include "ui/PopupList.h"
#include "ui/SupportNotchScreenCanvasScaler.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::World;
using namespace LobbyLook;

namespace {

constexpr int kUiLayer = 5;
constexpr float kMenuHeight = 150;
// The lobby's buttons stand in one row just above the page lines and the tab bar (the pages begin at the
// top of the bar).
constexpr float kButtonRowY = 84;
// The room is seen from this much lower, in screen pixels, so that its floor ends above the button row
// and nothing of it hides behind the buttons.
constexpr float kRoomRaise = 100;
const Vector2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};

// Keeps the room's camera lowered by kRoomRaise canvas units, whatever size the shown episode gives it. While
// the tab bar slides away for a build the room comes down with it, so no strip under the room shows.
class LobbyRoomView : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Transform> follow;

protected:
    void OnStarted() override {
        if (engine::Transform* t = follow.Get()) restY_ = t->LocalPosition().y;
    }
    void OnLateFrame() override {
        engine::Camera* cam = camera.Get();
        engine::Canvas* ui = canvas.Get();
        const engine::Screen& screen = engine::Screen::Of(GetWorld());
        if (!cam || !ui || screen.height <= 0) return;
        float shown = 1;
        if (engine::Transform* t = follow.Get())
            shown = std::clamp(1 - (restY_ - t->LocalPosition().y) / SceneLobby::kSlideDistance, 0.0f, 1.0f);
        float worldPerPixel = 2 * cam->orthographicSize / static_cast<float>(screen.height);
        engine::Transform* t = cam->GetGameObject()->GetTransform();
        engine::Vector3 p = t->Position();
        float y = -kRoomRaise * shown * ui->ScaleFactor() * worldPerPixel;
        if (p.y != y) t->SetPosition({p.x, y, p.z});
    }

private:
    float restY_ = 0;
};

// The pager's surface takes the presses so that pages can be dragged; a tap on it (no drag) on the home
// page goes on to the room object under it, as if nothing lay between.
void TapThroughToRoom(engine::PointerEventData& e, engine::GameObject* surface, ScrollManager* pager) {
    if (!surface || !pager || e.dragging || e.rawPointerPress.Get() != surface) return;
    if (pager->CurrentPage() != ScrollManager::kHomePage) return;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return;
    for (const engine::RaycastResult& hit : events->RaycastAll(e.position)) {
        if (hit.isUI || !hit.gameObject) continue;
        engine::PointerEventData d = e;
        d.pointerCurrentRaycast = d.pointerPressRaycast = hit;
        d.rawPointerPress = hit.gameObject;
        GameObject* press = engine::EventSystem::ExecuteHierarchy<engine::IPointerDownHandler>(
            hit.gameObject.Get(), [&d](engine::IPointerDownHandler& h) { h.OnPointerDown(d); });
        d.pointerPress = press;
        if (press)
            engine::EventSystem::Execute<engine::IPointerUpHandler>(
                press, [&d](engine::IPointerUpHandler& h) { h.OnPointerUp(d); });
        if (hit.gameObject)
            engine::EventSystem::ExecuteHierarchy<engine::IPointerClickHandler>(
                hit.gameObject.Get(), [&d](engine::IPointerClickHandler& h) { h.OnPointerClick(d); });
        return;
    }
}

void SetLayerDeep(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (const auto& c : go->Children()) SetLayerDeep(c.get(), layer);
}

// The room behind the lobby until the playing episode's room is put on screen over it: wall, window and
// floor.
// A round badge with a number, top right of its button.
GameObject* Badge(World& w, GameObject* parent, const char* name, engine::Text** label) {
    GameObject* badge = Box(w, name, parent, {1, 1}, {-12, -12}, {48, 48});
    Picture(badge, "Lobby/Disc", kRed);
    engine::Text* t = Label(w, "Count", badge, "", 26, kCentre, {0, 0}, {44, 40}, Color::White(), true);
    if (label) *label = t;
    return badge;
}

struct HomeWidgets {
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* bottom = nullptr;
};

HomeWidgets BuildHome(World& w, GameObject* page, SceneLobby* lobby) {
    engine::Ref<SceneLobby> self(lobby);
    HomeWidgets out;

    // The play button with the level line, pulsing when the lobby is left idle.
    engine::Button* play = PillButton(w, "ButtonPlay", page, kBottom, {0, kButtonRowY}, {330, 116}, kPlay);
    play->onClick.Add([self] {
        if (self) self->OnPressPlay();
    });
    lobby->txtLevel =
        Label(w, "TextLevel", play->GetGameObject(), "", 46, kCentre, {0, 0}, {300, 100}, Color::White());
    auto* pulse = play->GetGameObject()->AddComponent<engine::TweenAnimation>();
    pulse->kind = engine::TweenAnimation::Kind::PunchScale;
    pulse->to = {0.12f, 0.12f, 0};
    pulse->duration = 0.8f;
    pulse->loops = -1;
    pulse->playOnActivation = false;
    lobby->objLevel = play->GetGameObject();
    lobby->trRewardPoint = play->GetTransform();
    out.bottom = play->GetGameObject();

    // Episode list (left) and task page (right) beside it.
    engine::Button* episode =
        PillButton(w, "ButtonEpisode", page, {0, 0}, {88, kButtonRowY}, {136, 124}, kBlue, "Lobby/Button");
    episode->onClick.Add([self] {
        if (self) self->OnPressEpisode();
    });
    Icon(w, "Icon", episode->GetGameObject(), "Lobby/IconEpisodes", kCentre, {0, 16}, {76, 76});
    Label(w, "Text", episode->GetGameObject(), "LOBBY_BUTTON_EPISODES", 24, kCentre, {0, -40}, {132, 34},
          Color::White(), true);
    GameObject* newEpisode = Box(w, "NewEpisode", episode->GetGameObject(), {1, 1}, {-12, -12}, {44, 44});
    auto* blink = newEpisode->AddComponent<engine::TweenAnimation>();
    blink->kind = engine::TweenAnimation::Kind::PunchScale;
    blink->to = {0.2f, 0.2f, 0};
    blink->duration = 1;
    blink->loops = -1;
    blink->playOnActivation = false;
    GameObject* newMark = Box(w, "objNewEpisodeAlert", newEpisode, kCentre, {0, 0}, {48, 48});
    Picture(newMark, "Lobby/IconNew", Color::White());
    newMark->SetActive(false);
    lobby->objNewEpisodeAlert = newMark;
    out.left = episode->GetGameObject();

    engine::Button* task =
        PillButton(w, "ButtonTask", page, {1, 0}, {-88, kButtonRowY}, {136, 124}, kOrange, "Lobby/Button");
    task->onClick.Add([self] {
        if (self) self->OnPressTask(false);
    });
    Icon(w, "Icon", task->GetGameObject(), "Lobby/IconTask", kCentre, {0, 16}, {76, 76});
    Label(w, "Text", task->GetGameObject(), "LOBBY_BUTTON_TASKS", 24, kCentre, {0, -40}, {132, 34},
          Color::White(), true);
    engine::Text* count = nullptr;
    GameObject* alert = Badge(w, task->GetGameObject(), "objAlertTask", &count);
    alert->SetActive(false);
    lobby->objAlertTask = alert;
    lobby->txtTaskCount = count;
    GameObject* untask = Box(w, "objUnTask", task->GetGameObject(), kCentre, {0, 0}, {136, 124});
    Picture(untask, "Lobby/Button", Color(0, 0, 0, 0.3f))->type = engine::ImageType::Sliced;
    untask->SetActive(false);
    lobby->objUnTask = untask;
    lobby->objTask = task->GetGameObject();
    out.right = task->GetGameObject();

    // The side columns: an icon only where its popup exists.
    auto column = [&](const char* name, Vector2 anchor, float x) {
        GameObject* col = Box(w, name, page, anchor, {x, -330}, {120, 520});
        auto* layout = col->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 16;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        return col;
    };
    GameObject* left = column("LeftIcons", {0, 1}, 75);
    GameObject* right = column("RightIcons", {1, 1}, -75);
    lobby->vlGroup = left->GetComponent<engine::VerticalLayoutGroup>();
    lobby->vRGroup = right->GetComponent<engine::VerticalLayoutGroup>();
    const auto& popups = PopupList::Registered(w);
    // One side icon: its picture, a caption pill under it, its button raising the icon's click.
    auto icon = [&](auto* ic, GameObject* go, const char* sprite, const char* caption, Color pill,
                    const char* pillName = "Label", const char* textName = "Text") {
        Picture(go, sprite, Color::White(), true)->preserveAspect = true;
        auto* b = go->AddComponent<engine::Button>();
        ic->btn = b;
        GameObject* label = Box(w, pillName, go, kBottom, {0, -10}, {124, 36});
        Picture(label, "Lobby/Pill", pill)->type = engine::ImageType::Sliced;
        engine::Text* text =
            Label(w, textName, label, caption, 22, kCentre, {0, 0}, {116, 30}, Color::White(), true);
        engine::Ref<Qel::BaseLobbyIcon> r(ic);
        b->onClick.Add([r] {
            if (r) r->Click();
        });
        lobby->icons.emplace_back(ic);
        return std::pair{label, text};
    };
    if (popups.count(PopupType::PopupDailyBonus)) {
        GameObject* go = Box(w, "IconDailyBonus", left, {0.5f, 1}, {0, 0}, {110, 110});
        auto* ic = go->AddComponent<Qel::IconDailyBonus>();
        auto [time, text] = icon(ic, go, "Lobby/IconDailyBonus", "", kInk, "objTime", "txtTimer");
        ic->txtTimer = text;
        ic->objTime = time;
        GameObject* ads = Box(w, "objAds", go, {1, 1}, {-10, -10}, {48, 48});
        Picture(ads, "Lobby/IconAd", Color::White());
        ic->objAds = ads;
    }
    {
        GameObject* go = Box(w, "IconDailyFreeItem", left, {0.5f, 1}, {0, 0}, {110, 110});
        icon(go->AddComponent<Qel::IconDailyFreeItem>(), go, "Lobby/IconDailyFreeItem",
             "LOBBY_ICON_DAILY_FREE_ITEM", kBlue);
    }
    if (popups.count(PopupType::PopupStarterPack)) {
        GameObject* go = Box(w, "IconStarterPack", right, {0.5f, 1}, {0, 0}, {110, 110});
        icon(go->AddComponent<Qel::IconStarterPack>(), go, "Lobby/IconStarterPack", "LOBBY_ICON_STARTER_PACK",
             kOrange);
    }
    {
        GameObject* go = Box(w, "IconRanking", right, {0.5f, 1}, {0, 0}, {110, 110});
        icon(go->AddComponent<Qel::IconRanking>(), go, "Lobby/IconRanking", "LOBBY_TAB_RANKING", kInk);
    }
    lobby->listPosition.push_back({SceneLobby::eLobbyTransformPosition::Left, left->GetTransform(), {}});
    lobby->listPosition.push_back({SceneLobby::eLobbyTransformPosition::Right, right->GetTransform(), {}});
    return out;
}

// The tab bar: five tabs over a dark bar, the selected one wide with its highlight behind it.
UIBottomMenu* BuildBottomMenu(World& w, GameObject* canvas) {
    GameObject* barGo = Box(w, "BottomMenu", canvas, kBottom, {0, kMenuHeight / 2}, {720, kMenuHeight});
    Picture(barGo, "Lobby/TabBar", Color::White(), true);
    auto* menu = barGo->AddComponent<UIBottomMenu>();
    GameObject* select = Box(w, "SelectBg", barGo, kCentre, {0, 0}, {244, 113});
    Picture(select, "Lobby/TabSelect", Color::White())->type = engine::ImageType::Sliced;
    menu->trSelectBg = engine::RectOf(select);
    const char* keys[5] = {"LOBBY_TAB_EPISODES", "LOBBY_TAB_SHOP", "LOBBY_TAB_HOME", "LOBBY_TAB_RANKING",
                           "COMMON_SETTINGS"};
    const char* icons[5] = {"Lobby/IconEpisodes", "Lobby/IconShop", "Lobby/IconHome", "Lobby/IconRanking",
                            "Lobby/IconSettings"};
    for (int i = 0; i < 5; ++i) {
        GameObject* bg = Box(w, "TabBg" + std::to_string(i), barGo, kCentre, {0, 0}, {124, 113});
        Picture(bg, "Lobby/Button", Color(1, 1, 1, 0.08f))->type = engine::ImageType::Sliced;
        GameObject* tab = Box(w, "Tab" + std::to_string(i), barGo, kCentre, {0, 0}, {120, 113});
        Picture(tab, "", Color(0, 0, 0, 0), true);
        auto* item = tab->AddComponent<UIBottomMenuItem>();
        item->itemType = static_cast<UIBottomMenu::eUIBottomMenuType>(i);
        item->objbg = engine::RectOf(bg);
        item->trParentBg = engine::RectOf(bg);
        GameObject* on = Box(w, "On", tab, kCentre, {0, 0}, {240, 113});
        Icon(w, "Icon", on, icons[i], kCentre, {0, 14}, {72, 72});
        Label(w, "Text", on, keys[i], 24, kCentre, {0, -36}, {230, 34}, kInk, true);
        GameObject* off = Box(w, "Off", tab, kCentre, {0, 0}, {120, 113});
        engine::Image* dim = Icon(w, "Icon", off, icons[i], kCentre, {0, 0}, {64, 64});
        dim->color = Color(1, 1, 1, 0.75f);
        item->objOn = on;
        item->objOff = off;
        auto* button = tab->AddComponent<engine::Button>();
        engine::Ref<UIBottomMenuItem> r(item);
        button->onClick.Add([r] {
            if (r) r->OnPressItem();
        });
        menu->listItems.emplace_back(item);
    }
    return menu;
}

void BuildLobbyScene(World& w, engine::Scene&) {
    GameObject* root = w.CreateGameObject("SceneLobby");
    auto* lobby = root->AddComponent<SceneLobby>();

    GameObject* camGo = w.CreateGameObject("LobbyCamera", root);
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    camera->depth = -1;
    camera->clearColor = false;
    camera->cullingMask = 1 << kUiLayer;
    lobby->currentCamera = camera;

    GameObject* canvasGo = engine::CreateUIObject(w, "LobbyCanvas", root);
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 100;
    SupportNotchScreenCanvasScaler::FitPortrait(canvasGo);
    // A press anywhere restarts the idle count.
    auto* touch = canvasGo->AddComponent<engine::EventTrigger>();
    engine::Ref<SceneLobby> self(lobby);
    touch->pointerDown.Add([self](engine::PointerEventData&) {
        if (self) self->OnPointerDown();
    });

    // The pager: a strip of five pages above the tab bar.
    GameObject* view = Stretch(w, "ScrollView", canvasGo);
    engine::RectOf(view)->SetOffsetMin({0, kMenuHeight});
    Picture(view, "", Color(0, 0, 0, 0), true);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->movementType = engine::MovementType::Unrestricted;
    // Locked until the first press of the task button.
    scroll->SetEnabled(false);
    GameObject* strip = engine::CreateUIObject(w, "Strip", view);
    auto* stripRect = engine::RectOf(strip);
    // Centred on the view, one page wide: local x 0 shows page 0 and page i stands at x = width * i.
    stripRect->SetAnchors({0.5f, 0}, {0.5f, 1});
    stripRect->SetPivot({0.5f, 0.5f});
    stripRect->SetSizeDelta({720, 0});
    scroll->content = stripRect;
    auto* pager = view->AddComponent<ScrollManager>();
    pager->_scrollPanel = stripRect;
    GameObject* pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = Stretch(w, "Page" + std::to_string(i), strip);
        pager->_panelList.emplace_back(engine::RectOf(pages[i]));
    }
    lobby->scrollrect = scroll;
    lobby->scManager = pager;
    touch->pointerClick.Add([surface = engine::Ref<GameObject>(view),
                             p = engine::Ref<ScrollManager>(pager)](engine::PointerEventData& e) {
        TapThroughToRoom(e, surface.Get(), p.Get());
    });
    scroll->onBeginDrag.Add([p = engine::Ref<ScrollManager>(pager)] {
        if (p) p->OnTriggerEventStartDrag();
    });
    scroll->onEndDrag.Add([p = engine::Ref<ScrollManager>(pager)] {
        if (p) p->OnTriggerEventEndDrag();
    });

    // Page 0 and 1 hold the episode list and the coin shop where those pages exist.
    for (auto [page, name] : {std::pair{0, "LobbyTab/EpisodeList"}, std::pair{1, "LobbyTab/ShopCoin"}}) {
        if (!w.HasTemplate(name)) continue;
        GameObject* content = w.Instantiate(name, pages[page]);
        if (!content) continue;
        if (auto* popup = content->GetComponent<Popup>())
            (page == 0 ? lobby->tabEpisode : lobby->tabCoin) = popup;
    }
    HomeWidgets home = BuildHome(w, pages[2], lobby);
    BuildDailyMissionWidgets(w, pages[2], lobby);
    if (GameObject* settings = w.Instantiate(kSettingTabTemplate, pages[4]))
        lobby->tabSetting = settings->GetComponent<PopupSetting>();

    // The page lines above the tab bar; they slide away with it.
    GameObject* lines = Box(w, "PageLines", canvasGo, kBottom, {0, kMenuHeight + 10}, {720, 6});
    for (int i = 0; i < 3; ++i) {
        float x =
            static_cast<float>(pager->_defaultLinePos[i]) + (i < ScrollManager::kHomePage ? -25.0f : 25.0f);
        GameObject* line = Box(w, "Line" + std::to_string(i), lines, kCentre, {x, 0}, {120, 6});
        Picture(line, "", Color(1, 1, 1, 0.7f));
        pager->_lineList.emplace_back(engine::RectOf(line));
    }

    // The device's toasts, over the pages.
    GameObject* toastGo = Box(w, "Toast", canvasGo, kBottom, {0, kMenuHeight + 40}, {560, 64});
    Picture(toastGo, "Lobby/Pill", Color(0.15f, 0.12f, 0.18f, 0.9f))->type = engine::ImageType::Sliced;
    auto* toastGroup = toastGo->AddComponent<engine::CanvasGroup>();
    toastGroup->blocksRaycasts = false;
    auto* toast = toastGo->AddComponent<LobbyToast>();
    toast->group = toastGroup;
    toast->label = Label(w, "Text", toastGo, "", 28, kCentre, {0, 0}, {520, 56}, Color::White());

    // The variant chooser sits over the home page, above the tab bar.
    lobby->selectMenu = QelBuildUp::UIIconSelectMenu::Build(w, canvasGo);
    UIBottomMenu* menu = BuildBottomMenu(w, canvasGo);
    lobby->bottomMenu = menu;
    menu->SetLock(true);
    lobby->listPosition.push_back(
        {SceneLobby::eLobbyTransformPosition::Bottom, home.bottom->GetTransform(), {}});
    lobby->listPosition.push_back({SceneLobby::eLobbyTransformPosition::Left, home.left->GetTransform(), {}});
    lobby->listPosition.push_back(
        {SceneLobby::eLobbyTransformPosition::Right, home.right->GetTransform(), {}});
    lobby->listPosition.push_back({SceneLobby::eLobbyTransformPosition::Bottom, menu->GetTransform(), {}});
    lobby->listPosition.push_back({SceneLobby::eLobbyTransformPosition::Bottom, lines->GetTransform(), {}});
    lobby->AddToEvent();
    SeasonDressing::DressLobby(w, canvasGo);

    SetLayerDeep(root, kUiLayer);

    // The episode's room under the lobby: its own camera draws first, the lobby's camera then draws the
    // UI over it without clearing.
    camera->clearColor = false;
    // Under the lobby's root, so that it goes with the lobby: the scene switch destroys the root alone,
    // and a manager left behind would keep its room camera, which the next lobby's room would size.
    GameObject* buildUpGo = w.CreateGameObject("BuildUp", root);
    GameObject* episodeCamGo = w.CreateGameObject("EpisodeCamera", buildUpGo);
    episodeCamGo->SetTag("MainCamera");
    episodeCamGo->GetTransform()->SetPosition({0, 0, -10});
    auto* episodeCamera = episodeCamGo->AddComponent<engine::Camera>();
    auto* roomView = episodeCamGo->AddComponent<LobbyRoomView>();
    roomView->camera = episodeCamera;
    roomView->canvas = canvas;
    roomView->follow = menu->GetTransform();
    episodeCamera->depth = -2;
    episodeCamera->cullingMask = ~(1 << kUiLayer);
    episodeCamera->backgroundColor = Color(0.96f, 0.88f, 0.78f, 1);
    auto* buildUp = buildUpGo->AddComponent<QelBuildUp::BuildUpManager>();
    buildUp->EpisodeCamera = episodeCamera;
    lobby->episodeCamera = episodeCamera;
    for (int e = 1; e <= 3; ++e) {
        buildUp->TextureLocalEpisodeBG.push_back("BuildUp/Episode/" + std::to_string(e) + "/Title");
        buildUp->TextureLocalEpisodeClient.push_back("BuildUp/Episode/" + std::to_string(e) + "/Client");
    }
}

}  // namespace

void RegisterLobbyScene(World& world) {
    RegisterLobbyPopupTemplates(world);
    RegisterEventTemplates(world);
    world.RegisterScene("Lobby", BuildLobbyScene);
}
