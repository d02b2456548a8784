/*
 * Builds the object trees of the streak and daily-mission UI in code. RegisterEventTemplates hands
 * the world one builder per template; such a builder creates a root, adds the component, stores
 * the parts in its fields and returns the root. BuildDailyMissionWidgets works differently: it
 * builds two cards straight onto a lobby page and stores them in the SceneLobby. Components find
 * their parts through these assignments, so a part that is built but not assigned stays out of
 * their reach.
 */
#include "liveops/EventTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "liveops/DailyMissionBoxGet.h"
#include "liveops/DailyMissionCommingSoon.h"
#include "liveops/DailyMissionGet.h"
#include "liveops/DailyMissionItem.h"
#include "liveops/IconPartyTime.h"
#include "liveops/PartyTimeGauge.h"
#include "liveops/PopupItemWinningStreak.h"
#include "liveops/PopupWinStreakInfo.h"
#include "lobby/LobbyLook.h"
#include "lobby/SceneLobby.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::World;
using namespace LobbyLook;

namespace {

const Vector2 kCentre{0.5f, 0.5f};
const Color kGauge{0.98f, 0.55f, 0.2f, 1};
const Color kTrack{0.29f, 0.2f, 0.15f, 0.18f};

// Returns the object and, through out, its image, because callers need the image to set the fill
// and sometimes the object for its rect. The Filled type is what makes the fill amount show.
GameObject* Filled(World& w, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                   Color color, engine::Image** out = nullptr) {
    GameObject* go = Box(w, name, parent, kCentre, pos, size);
    engine::Image* img = Picture(go, "UI/Skin/Bar", color);
    img->type = engine::ImageType::Filled;
    if (out) *out = img;
    return go;
}

// A bar with a track under the fill.
engine::Image* Bar(World& w, GameObject* parent, Vector2 pos, Vector2 size) {
    // The fill is a child of the track with the same size, so moving the track moves both, and a
    // fill of 1 covers it exactly.
    GameObject* track = Box(w, "Track", parent, kCentre, pos, size);
    Picture(track, "UI/Skin/Bar", kTrack)->type = engine::ImageType::Sliced;
    engine::Image* fill = nullptr;
    Filled(w, "Gauge", track, {0, 0}, size, kGauge, &fill);
    // Starts empty, so nothing shows as progress before the owner sets a value.
    fill->fillAmount = 0;
    return fill;
}

GameObject* BuildWinStreakInfo(World& w) {
    const Vector2 size{640, 820};
    auto* p = PopupLook::Root<PopupWinStreakInfo>(w, "PopupWinStreakInfo");
    // The click handlers below live on the buttons and capture this Ref, not the raw pointer. Each
    // tests it first, so a press after the popup is gone does nothing.
    engine::Ref<PopupWinStreakInfo> self(p);
    GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", size, {}, Color::White());
    // Replaces the look PopupLook::Panel gave the panel, and so relies on that helper having put
    // an Image on it.
    auto* skin = panel->GetComponent<engine::Image>();
    skin->sprite = "Lobby/Panel";
    skin->type = engine::ImageType::Sliced;
    p->MainView = panel;
    Label(w, "TextTitle", panel, "EVENT_PARTY_TIME_TITLE", 48, kCentre, {0, 340}, {500, 70}, kInk, true);
    Icon(w, "Icon", panel, "Event/IconPartyTime", kCentre, {0, 210}, {150, 150});
    Label(w, "TextDesc", panel, "EVENT_PARTY_TIME_DESC", 30, kCentre, {0, 70}, {540, 120});
    // One marker per streak step: a grey flame, lit once the step is reached.
    GameObject* steps = Box(w, "Steps", panel, kCentre, {0, -90}, {540, 170});
    Picture(steps, "UI/Skin/Card", Color::White())->type = engine::ImageType::Sliced;
    // Ids 1, 2 and 3 land at x -170, 0 and 170, so the middle marker sits on the centre of the
    // strip.
    for (int id = 1; id <= 3; ++id) {
        const float x = -170.0f + 170.0f * static_cast<float>(id - 1);
        GameObject* slot = Box(w, "Step" + std::to_string(id), steps, kCentre, {x, 14}, {110, 110});
        Picture(slot, "Event/StreakClosed", Color(1, 1, 1, 0.5f));
        // The lit flame is a child at the same place and size as the grey one, so switching this
        // single object on is enough to mark a step. That is why listWin stores the lit object
        // with its id and not the slot.
        GameObject* lit = Box(w, "Reached", slot, kCentre, {0, 0}, {110, 110});
        Picture(lit, "Event/Streak", Color::White());
        lit->SetActive(false);
        Label(w, "Step", steps, "", 30, kCentre, {x, -62}, {100, 40}, kInk, true)->text = std::to_string(id);
        p->listWin.push_back({id, lit});
    }
    engine::Button* play = PillButton(w, "ButtonPlay", panel, kCentre, {0, -290}, {340, 104}, kPlay);
    play->onClick.Add([self] {
        if (self) self->OnPressPlay();
    });
    Label(w, "Text", play->GetGameObject(), "COMMON_PLAY", 36, kCentre, {0, 0}, {300, 80}, Color::White(),
          true);
    p->ListTweenObjects.emplace_back(play->GetGameObject());
    // The position follows the panel size: 640 by 820 puts the button's offset at (275, 365), 45
    // units in from the right and top edges. A change of size moves it along.
    engine::Button* close =
        PillButton(w, "ButtonClose", panel, kCentre, {size.x / 2 - 45, size.y / 2 - 45}, {70, 70}, kGrey);
    Icon(w, "X", close->GetGameObject(), "UI/Icon/Close", kCentre, {0, 0}, {40, 40});
    close->onClick.Add([self] {
        if (self) self->OnEventClose();
    });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

// Builds the three-step streak gauge. The slider's range and the targets' positions describe the
// same scale and must be changed together.
GameObject* BuildPartyTimeGauge(World& w) {
    GameObject* root = engine::CreateUIObject(w, kTemplatePartyTimeGauge);
    engine::RectOf(root)->SetSizeDelta({560, 170});
    auto* g = root->AddComponent<PartyTimeGauge>();
    GameObject* sliderGo = Box(w, "Slider", root, kCentre, {0, 20}, {480, 28});
    Picture(sliderGo, "UI/Skin/Bar", kTrack)->type = engine::ImageType::Sliced;
    auto* slider = sliderGo->AddComponent<engine::Slider>();
    engine::Image* fill = nullptr;
    GameObject* fillGo = Filled(w, "Fill", sliderGo, {0, 0}, {480, 28}, kGauge, &fill);
    slider->fillRect = engine::RectOf(fillGo);
    // One unit is one streak step: the 480-wide bar is split into three parts of 160. With
    // wholeNumbers off the value can rest between two steps, and with interactable off the player
    // cannot drag it.
    slider->SetRange(0, 3);
    slider->wholeNumbers = false;
    slider->interactable = false;
    g->slider = slider;
    g->fillImage = fill;
    for (int id = 1; id <= 3; ++id) {
        // Places a target where the slider reaches its id: -80, 80 and 240 for ids 1 to 3. The bar
        // runs from -240 to 240, so the last target sits on its right end.
        const float x = -240.0f + 160.0f * static_cast<float>(id);
        GameObject* target = Box(w, "Target" + std::to_string(id), root, kCentre, {x, 20}, {84, 84});
        GameObject* open = Box(w, "Open", target, kCentre, {0, 0}, {84, 84});
        Picture(open, "Event/Streak", Color::White());
        GameObject* closed = Box(w, "Close", target, kCentre, {0, 0}, {84, 84});
        Picture(closed, "Event/StreakClosed", Color(1, 1, 1, 0.7f));
        GameObject* shield = Box(w, "Shield", target, kCentre, {0, 0}, {96, 96});
        Picture(shield, "Event/Shield", Color(1, 1, 1, 0.8f));
        GameObject* burst = Box(w, "Explosion", target, kCentre, {0, 0}, {110, 110});
        Picture(burst, "Event/Burst", Color(1, 1, 1, 0.9f));
        GameObject* item = Box(w, "Item", target, kCentre, {0, -58}, {48, 48});
        Picture(item, "UI/Icon/Gift", Color::White());
        // The animator sits on the open flame itself, and its state is registered under the
        // constant PartyTimeGauge declares, so the two cannot drift apart.
        auto* anim = open->AddComponent<engine::Animator>();
        anim->AddState(PartyTimeGauge::kOpenState, 0.5f);
        // Filled by position. Several neighbours are plain game objects, so swapping two of them
        // would still compile and show the wrong part.
        g->listGauge.push_back({id, target, open, closed, anim, shield, burst, item});
    }
    g->textDesc = Label(w, "TextDesc", root, "EVENT_PARTY_TIME_STREAK_LOST", 26, kCentre, {0, -70}, {540, 40},
                        kRed, true);
    // The initial state is set last, when the slider, the targets and the description label have
    // all been assigned.
    g->SetTargetEffect(0);
    g->SetText(false);
    return root;
}

// Builds the streak card with its gauge, its reward pictures and the booster count.
GameObject* BuildItemWinningStreak(World& w) {
    GameObject* root = engine::CreateUIObject(w, kTemplateItemWinningStreak);
    engine::RectOf(root)->SetSizeDelta({420, 150});
    auto* p = root->AddComponent<PopupItemWinningStreak>();
    GameObject* card = Box(w, "Card", root, kCentre, {0, 0}, {420, 150});
    Picture(card, "UI/Skin/Card", Color::White())->type = engine::ImageType::Sliced;
    p->imageGauge = Bar(w, card, {0, -45}, {360, 24});
    // Four pictures, for steps 0 to 3, are stacked on one spot; step 0 is the closed flame for no
    // streak. They differ by the step stored beside them, so the component can tell which one
    // belongs to a streak.
    for (int step = 0; step <= 3; ++step) {
        GameObject* item = Box(w, "Reward" + std::to_string(step), card, kCentre, {-120, 18}, {80, 80});
        Picture(item, step == 0 ? "Event/StreakClosed" : "Event/Streak", Color::White());
        p->listItem.push_back({step, item});
    }
    // Shares the centre of the reward pictures but is larger, 110 against 80, so it reaches past
    // their edges.
    GameObject* change = Box(w, "objChangeReward", card, kCentre, {-120, 18}, {110, 110});
    Picture(change, "Event/Sparkle", Color::White());
    p->objChangeReward = change;
    p->txtBoosterCount = Label(w, "TextCount", card, "", 40, kCentre, {70, 18}, {180, 60}, kInk, true);
    // Runs after the gauge, the list and the count label are assigned, so the card starts at step
    // 0 with its parts in place.
    p->Set(0);
    return root;
}

GameObject* BuildIconPartyTime(World& w) {
    GameObject* root = engine::CreateUIObject(w, kTemplateIconPartyTime);
    engine::RectOf(root)->SetSizeDelta({120, 120});
    auto* icon = root->AddComponent<IconPartyTime>();
    Icon(w, "Icon", root, "Event/IconPartyTime", kCentre, {0, 8}, {100, 100});
    // The time pill and the unlimited badge below share the same centre, so showing both at once
    // would overlap them. Both are handed to the component as whole objects; the time label is a
    // child of the pill and is hidden with it.
    GameObject* limit = Box(w, "objLimit", root, kCentre, {0, -46}, {120, 38});
    Picture(limit, "UI/Skin/Pill", Color::White())->type = engine::ImageType::Sliced;
    icon->textRemainTime = Label(w, "TextRemainTime", limit, "", 22, kCentre, {0, 0}, {112, 34}, kInk, true);
    GameObject* unlimited = Box(w, "objUnLimit", root, kCentre, {0, -46}, {44, 44});
    Picture(unlimited, "Event/Unlimited", Color::White());
    icon->objLimit = limit;
    icon->objUnLimit = unlimited;
    return root;
}

GameObject* BuildDailyMissionGet(World& w) {
    GameObject* root = engine::CreateUIObject(w, kTemplateDailyMissionGet);
    engine::RectOf(root)->SetSizeDelta({90, 90});
    auto* get = root->AddComponent<DailyMissionGet>();
    // The coin is a starting picture; DailyMissionGet::Set replaces the sprite.
    get->imgIcon = Icon(w, "Icon", root, "UI/Icon/Coin", kCentre, {0, 8}, {70, 70});
    // The label hangs under this holder because DailyMissionGet::Set switches the holder, not the
    // text, to show or hide the count.
    GameObject* txt = Box(w, "objTxt", root, kCentre, {0, -34}, {90, 34});
    get->txtCount = Label(w, "TextCount", txt, "", 24, kCentre, {0, 0}, {90, 34}, kInk, true);
    get->objTxt = txt;
    return root;
}

// Builds the reward box: dimmed backdrop, glow, animated chest, reward slots and the tap hint. The
// group on the root covers the whole tree, so its alpha fades everything together.
GameObject* BuildDailyMissionBox(World& w) {
    GameObject* root = PopupLook::MakeRoot(w, kTemplateDailyMissionBox);
    auto* box = root->AddComponent<DailyMissionBoxGet>();
    engine::Ref<DailyMissionBoxGet> self(box);
    box->cg = root->AddComponent<engine::CanvasGroup>();
    GameObject* dim = Stretch(w, "objDimd", root);
    Picture(dim, "Event/Dim", Color(1, 1, 1, 0.7f), true);
    box->objDimd = dim;
    GameObject* glow = Box(w, "objEffect", root, kCentre, {0, 40}, {520, 520});
    Picture(glow, "Event/Sparkle", Color(1, 1, 1, 0.6f));
    box->objEffect = glow;
    GameObject* chest = Box(w, "Box", root, kCentre, {0, -300}, {260, 260});
    Picture(chest, "Event/Box", Color::White());
    // The animator is on the chest, so box->animReward points at a child and not at the root that
    // holds the component.
    auto* anim = chest->AddComponent<engine::Animator>();
    anim->AddState(DailyMissionBoxGet::kOpenState, 0.6f);
    anim->AddState(DailyMissionBoxGet::kIdleState, 1.0f, true);
    anim->AddState(DailyMissionBoxGet::kRewardState, 0.5f);
    anim->AddState(DailyMissionBoxGet::kRewardIdleState, 1.0f, true);
    box->animReward = anim;
    GameObject* slots = Box(w, "Slots", root, kCentre, {0, 60}, {720, 500});
    // The eight slots are all created at the centre of the holder, on top of one another;
    // spreading them is left to the component, which holds the PlacePosition table. A longer
    // reward list would have no slot for its ninth entry.
    for (int i = 0; i < 8; ++i) {
        GameObject* slot = Box(w, "Slot" + std::to_string(i), slots, kCentre, {0, 0}, {120, 130});
        // Gives the slot its own alpha, apart from the group on the root. It is not kept in
        // listItem, so code that needs it has to fetch it from the slot object.
        slot->AddComponent<engine::CanvasGroup>();
        Picture(slot, "UI/Skin/Card", Color::White())->type = engine::ImageType::Sliced;
        engine::Image* img = Icon(w, "Icon", slot, "UI/Icon/Coin", kCentre, {0, 14}, {80, 80});
        engine::Text* cnt = Label(w, "TextCount", slot, "", 26, kCentre, {0, -44}, {112, 36}, kInk, true);
        // The id None and count 0 mark a slot that has no reward yet.
        box->listItem.push_back({ServerItemIndex::None, 0, slot, img, cnt});
    }
    box->txtTapToOpen = Label(w, "TextTapToOpen", root, "POPUP_REWARD_TAP_TO_OPEN", 40, kCentre, {0, -500},
                              {600, 70}, Color::White(), true);
    // The button is on the stretched backdrop, not on the chest, so the player can tap the dimmed
    // area around the box as well.
    auto* tap = dim->AddComponent<engine::Button>();
    tap->onClick.Add([self] {
        if (self) self->OnPressAcceptReward();
    });
    return root;
}

}  // namespace

// Registration is per world and stores just the builder functions; no object is created here. The
// popup goes through PopupList under its PopupType, while the other five are registered with the
// world under their template names.
void RegisterEventTemplates(World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupWinningStreakInfo, "PopupWinStreakInfo",
                                BuildWinStreakInfo);
    world.RegisterTemplate(kTemplatePartyTimeGauge, BuildPartyTimeGauge);
    world.RegisterTemplate(kTemplateItemWinningStreak, BuildItemWinningStreak);
    world.RegisterTemplate(kTemplateIconPartyTime, BuildIconPartyTime);
    world.RegisterTemplate(kTemplateDailyMissionGet, BuildDailyMissionGet);
    world.RegisterTemplate(kTemplateDailyMissionBox, BuildDailyMissionBox);
}

// Both page and lobby must be valid: the cards are parented to the page, and the lobby's fields
// are written without a test.
void BuildDailyMissionWidgets(World& w, GameObject* page, SceneLobby* lobby) {
    // Above the left icon column, which moves down by the lobby's event inset while this shows.
    GameObject* item = Box(w, "DailyMissionItem", page, {0, 1}, {175, -150}, {310, 120});
    Picture(item, "UI/Skin/Card", Color::White(), true)->type = engine::ImageType::Sliced;
    auto* mission = item->AddComponent<DailyMissionItem>();
    mission->imgCollect = Icon(w, "Collect", item, "Event/Collect", kCentre, {-115, 10}, {64, 64});
    Label(w, "TextTitle", item, "EVENT_DAILY_MISSION_TITLE", 22, kCentre, {20, 36}, {200, 30}, kInk, true);
    GameObject* track = Box(w, "Track", item, kCentre, {20, 2}, {200, 26});
    Picture(track, "UI/Skin/Bar", kTrack)->type = engine::ImageType::Sliced;
    engine::Image* gauge = nullptr;
    Filled(w, "Gauge", track, {0, 0}, {200, 26}, kGauge, &gauge);
    gauge->fillAmount = 0;
    mission->imgGauge = gauge;
    mission->txtPercent = Label(w, "TextPercent", track, "", 20, kCentre, {0, 0}, {196, 26}, kInk, true);
    // The two reward views share one spot, so just one should be active. Hiding the completed one
    // below gives the same state as ChangeViewReward(0).
    GameObject* current = Box(w, "objCurrentReward", item, kCentre, {128, 4}, {60, 60});
    GameObject* complete = Box(w, "objCompleteReward", item, kCentre, {128, 4}, {60, 60});
    // The animator must be on this very object: GetReward and GetMission look it up on
    // objCompleteReward and play these two states by name.
    complete->AddComponent<engine::Animator>()->AddState(DailyMissionItem::kRewardState, 0.6f);
    complete->GetComponent<engine::Animator>()->AddState(DailyMissionItem::kChangeState, 0.6f);
    Picture(complete, "Lobby/IconStar", Color::White());
    complete->SetActive(false);
    mission->objCurrentReward = current;
    mission->objCompleteReward = complete;
    // The ranges exclude their upper end: the first icon stands for exactly one reward, the second
    // for two to eight. The single-reward icon must be pushed first, since SetIcons writes the
    // picture and count to index 0 alone. The second keeps its gift sprite and an empty count.
    for (auto [min, max] : {std::pair{1, 2}, std::pair{2, 9}}) {
        GameObject* icon = Box(w, "RewardIcon" + std::to_string(min), current, kCentre, {0, 0}, {60, 60});
        engine::Image* img =
            Icon(w, "Icon", icon, min == 1 ? "UI/Icon/Coin" : "UI/Icon/Gift", kCentre, {0, 6}, {50, 50});
        engine::Text* cnt = Label(w, "TextCount", icon, "", 18, kCentre, {0, -24}, {60, 22}, kInk, true);
        mission->listIcon.push_back({min, max, icon, img, cnt});
    }
    GameObject* timer = Box(w, "Timer", item, kCentre, {20, -36}, {200, 28});
    Icon(w, "Clock", timer, "Event/Timer", kCentre, {-86, 0}, {26, 26});
    mission->txtTimer = Label(w, "TextTimer", timer, "", 20, kCentre, {10, 0}, {170, 28}, kInk, true);
    // Larger than the card, 330 by 140 against 310 by 120, so the sparkle shows around its edges.
    // It stays hidden until AlertRoutine switches it on for three seconds.
    GameObject* fx = Box(w, "objFxDailyMission", item, kCentre, {0, 0}, {330, 140});
    Picture(fx, "Event/Sparkle", Color(1, 1, 1, 0.8f));
    fx->SetActive(false);
    mission->objFxDailyMission = fx;
    // The lobby gets the card and the transforms of its collect picture and reward view. This has
    // to follow the assignment of imgCollect, which is dereferenced here.
    lobby->missionItem = item;
    lobby->trDailyMission = item->GetTransform();
    lobby->trDailyMissionCollect = mission->imgCollect->GetGameObject()->GetTransform();
    lobby->trDailyMissionReward = current->GetTransform();

    // Takes the same anchor, offset and size as the mission card, so the two cover each other.
    // Both are left active here, and the lobby receives both objects so that one can be hidden.
    GameObject* soon = Box(w, "DailyMissionCommingSoon", page, {0, 1}, {175, -150}, {310, 120});
    Picture(soon, "UI/Skin/Card", Color(1, 1, 1, 0.9f), true)->type = engine::ImageType::Sliced;
    auto* rest = soon->AddComponent<DailyMissionCommingSoon>();
    Icon(w, "Icon", soon, "Event/IconDailyMission", kCentre, {-115, 0}, {64, 64});
    Label(w, "TextTitle", soon, "EVENT_DAILY_MISSION_COMING_SOON", 22, kCentre, {30, 22}, {220, 40}, kInk,
          true);
    // The component holds just this label; DailyMissionCommingSoon::Tick replaces its empty text
    // with the time left.
    rest->txtTimer = Label(w, "TextTimer", soon, "", 26, kCentre, {30, -22}, {220, 36}, kInk, true);
    lobby->missionCommingSoon = soon;
}
