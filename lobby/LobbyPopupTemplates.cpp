/*
 * Builds the settings, rating, fan-page and force-update popups in code, and the settings page a
 * second time as a lobby tab. Each popup starts with Frame, which makes the root, panel and title,
 * then adds its own content and ends with CloseButton. Along the way the builders hand the popup
 * component the objects it works with later. Click handlers hold a Ref to the popup and test it
 * before the call, so they do nothing once it is gone.
 */
#include "lobby/LobbyPopupTemplates.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/LobbyLook.h"
#include "lobby/PopupRating.h"
#include "lobby/PopupSetting.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::World;

namespace {

const Vector2 kCentre{0.5f, 0.5f};

// The label is inset by 20 units across and 16 down, so a {420, 96} button gets a {400, 80} text
// box. The handler is moved into the button, and the button is returned for callers that need to
// store or hide it.
engine::Button* Action(World& w, GameObject* parent, const std::string& name, const std::string& key,
                       Vector2 pos, Vector2 size, Color color, std::function<void()> onClick) {
    engine::Button* b = LobbyLook::PillButton(w, name, parent, kCentre, pos, size, color);
    b->onClick.Add(std::move(onClick));
    LobbyLook::Label(w, "Text", b->GetGameObject(), key, 32, kCentre, {0, 0}, {size.x - 20, size.y - 16},
                     Color::White());
    return b;
}

// T must be a popup type with a MainView, which is set here because CloseButton and the builders
// hang their content under it. Positions count from the panel's centre: for {620, 860} the title
// sits 370 units up and is 480 wide.
template <class T>
T* Frame(World& w, const std::string& name, Vector2 size, const std::string& titleKey) {
    T* popup = PopupLook::Root<T>(w, name);
    GameObject* panel = PopupLook::Panel(w, popup->GetGameObject(), "MainView", size, {}, Color::White());
    // The panel must come with an Image, because its sprite and type are replaced here.
    auto* skin = panel->GetComponent<engine::Image>();
    skin->sprite = "Lobby/Panel";
    skin->type = engine::ImageType::Sliced;
    popup->MainView = panel;
    LobbyLook::Label(w, "TextTitle", panel, titleKey, 46, kCentre, {0, size.y / 2 - 60}, {size.x - 140, 70},
                     LobbyLook::kInk, true);
    return popup;
}

// Call it after Frame and with the same size, since the corner is worked out from size and not
// read from the panel. For {620, 860} the button's centre is at {265, 385}, which leaves 10 units
// between it and the panel's edges.
template <class T>
void CloseButton(World& w, T* popup, Vector2 size) {
    engine::Ref<T> self(popup);
    engine::Button* close =
        LobbyLook::PillButton(w, "ButtonClose", popup->MainView.Get(), kCentre,
                              {size.x / 2 - 45, size.y / 2 - 45}, {70, 70}, LobbyLook::kGrey);
    // An empty key skips the text sheet, so the X is the same in every language.
    LobbyLook::Label(w, "X", close->GetGameObject(), "", 34, kCentre, {0, 0}, {60, 60}, Color::White())
        ->text = "X";
    close->onClick.Add([self] {
        if (self) self->OnEventClose();
    });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    popup->CloseTweeningButtons.emplace_back(close->GetGameObject());
}

// A sound switch: its picture and label, and a knob whose "icon" is shown while the sound is on.
engine::Toggle* SoundToggle(World& w, GameObject* parent, const std::string& name, const std::string& key,
                            const std::string& picture, float y) {
    LobbyLook::Icon(w, name + "Icon", parent, picture, kCentre, {-210, y}, {64, 64});
    engine::Text* label = LobbyLook::Label(w, name + "Label", parent, key, 34, kCentre, {-50, y}, {220, 60});
    label->alignment = engine::TextAnchor::MiddleLeft;
    GameObject* go = LobbyLook::Box(w, name, parent, kCentre, {170, y}, {150, 70});
    LobbyLook::Picture(go, "Lobby/Toggle", Color::White(), true)->type = engine::ImageType::Sliced;
    auto* toggle = go->AddComponent<engine::Toggle>();
    // The off knob sits on the left of the track and is not switched itself. The "icon" box has
    // the track's full 150 x 70, so while shown it covers this knob.
    GameObject* knobOff = LobbyLook::Box(w, "KnobOff", go, kCentre, {-38, 0}, {58, 58});
    LobbyLook::Picture(knobOff, "Lobby/Disc", Color::White());
    GameObject* icon = LobbyLook::Box(w, "icon", go, kCentre, {0, 0}, {150, 70});
    LobbyLook::Picture(icon, "Lobby/ToggleOn", Color::White())->type = engine::ImageType::Sliced;
    // A child of "icon", so the lit track and the right-hand knob appear and vanish together.
    GameObject* knobOn = LobbyLook::Box(w, "Knob", icon, kCentre, {38, 0}, {58, 58});
    LobbyLook::Picture(knobOn, "Lobby/Disc", Color::White());
    return toggle;
}

// The settings page; as a popup it has a panel and a close button, as a tab page it fills its page.
PopupSetting* BuildSettingBody(World& w, PopupSetting* p, GameObject* body, float top) {
    // Everything below is placed down from top, the height of the music switch: sound at -100,
    // support at -220, quit buttons at -340, device id at -450, version at -510. With top 190 the
    // version line is centred at -320 and ends at -340, still inside the group's lower edge at
    // -350.
    engine::Ref<PopupSetting> self(p);
    GameObject* group = LobbyLook::Box(w, "ObjGroupOption", body, kCentre, {0, 0}, {600, 700});
    p->ObjGroupOption = group;
    p->ToggleSoundBGMButton = SoundToggle(w, group, "ToggleSoundBGM", "COMMON_MUSIC", "Lobby/IconMusic", top);
    p->ToggleSoundEffectButton =
        SoundToggle(w, group, "ToggleSoundEffect", "COMMON_SOUND", "Lobby/IconSound", top - 100);
    p->ToggleSoundBGMButton->onValueChanged.Add([self](bool on) {
        if (self) self->OnToggleSoundBGMButton(on);
    });
    p->ToggleSoundEffectButton->onValueChanged.Add([self](bool on) {
        if (self) self->OnToggleSoundEffectButton(on);
    });
    Action(w, group, "ButtonSupport", "COMMON_SUPPORT", {0, top - 220}, {420, 96}, LobbyLook::kBlue, [self] {
        if (self) self->OnPressSupport();
    });
    // ButtonHome and ButtonQuit share one place, so only one may be active at a time. The page
    // starts with home shown and quit hidden; code that shows one has to hide the other.
    engine::Button* home =
        Action(w, group, "ButtonHome", "COMMON_QUIT", {0, top - 340}, {420, 96}, LobbyLook::kRed, [self] {
            if (self) self->OnPressTitle();
        });
    engine::Button* quit = Action(w, group, "ButtonQuit", "SETTING_GIVE_UP_LEVEL", {0, top - 340}, {420, 96},
                                  LobbyLook::kRed, [self] {
                                      if (self) self->OnPressGameQuit();
                                  });
    p->buttonHome = home->GetGameObject();
    p->buttonQuit = quit->GetGameObject();
    quit->GetGameObject()->SetActive(false);
    // The id line is itself a button, with a barely tinted pill as its press area; pressing it
    // copies to the clipboard.
    engine::Button* id = LobbyLook::PillButton(w, "ButtonCopyId", group, kCentre, {0, top - 450}, {520, 56},
                                               Color(0, 0, 0, 0.06f));
    id->onClick.Add([self] {
        if (self) self->OnPressCopyToClipboard();
    });
    p->deviceID = LobbyLook::Label(w, "deviceID", id->GetGameObject(), "", 24, kCentre, {0, 0}, {510, 50});
    // The box is hidden and not the label, so whoever fills DebugBuildVersion must also activate
    // its parent for it to be seen.
    GameObject* version = LobbyLook::Box(w, "Version", group, kCentre, {0, top - 510}, {520, 40});
    p->DebugBuildVersion = LobbyLook::Label(w, "DebugBuildVersion", version, "", 20, kCentre, {0, 0},
                                            {520, 36}, LobbyLook::kGrey);
    version->SetActive(false);
    return p;
}

GameObject* BuildSettingPopup(World& w) {
    const Vector2 size{620, 860};
    auto* p = Frame<PopupSetting>(w, "PopupSetting", size, "COMMON_SETTINGS");
    BuildSettingBody(w, p, p->MainView.Get(), 190);
    CloseButton(w, p, size);
    return p->GetGameObject();
}

// Built without Frame or CloseButton: the root fills the page it is put in and there is nothing to
// close. It still sets MainView and uses the same body as the popup, so a change to
// BuildSettingBody shows in both places.
GameObject* BuildSettingTab(World& w) {
    GameObject* root = engine::CreateUIObject(w, kSettingTabTemplate);
    engine::RectOf(root)->StretchToParent();
    auto* p = root->AddComponent<PopupSetting>();
    GameObject* panel = LobbyLook::Box(w, "MainView", root, kCentre, {0, -20}, {640, 900});
    LobbyLook::Picture(panel, "Lobby/Panel", Color::White(), true)->type = engine::ImageType::Sliced;
    p->MainView = panel;
    LobbyLook::Label(w, "TextTitle", panel, "COMMON_SETTINGS", 46, kCentre, {0, 380}, {520, 70},
                     LobbyLook::kInk, true);
    BuildSettingBody(w, p, panel, 220);
    return root;
}

GameObject* BuildRating(World& w) {
    const Vector2 size{600, 620};
    auto* p = Frame<PopupRating>(w, "PopupRating", size, "POPUP_RATING_TITLE");
    engine::Ref<PopupRating> self(p);
    // objTypeA and objTypeB take the same place, so only one can be read at a time. Neither is
    // hidden here; both are handed to the popup.
    GameObject* a = LobbyLook::Box(w, "objTypeA", p->MainView.Get(), kCentre, {0, 60}, {540, 240});
    LobbyLook::Label(w, "Text", a, "POPUP_RATING_DESC", 32, kCentre, {0, 40}, {520, 140});
    // Five stars at x = -180, -90, 0, 90 and 180; each is 80 wide, which leaves gaps of 10.
    for (int i = 0; i < 5; ++i)
        LobbyLook::Icon(w, "Star" + std::to_string(i), a, "Lobby/IconStar", kCentre, {-180.0f + 90 * i, -70},
                        {80, 80});
    GameObject* b = LobbyLook::Box(w, "objTypeB", p->MainView.Get(), kCentre, {0, 60}, {540, 240});
    LobbyLook::Label(w, "Text", b, "POPUP_RATING_DESC_B", 32, kCentre, {0, 0}, {520, 200});
    p->objTypeA = a;
    p->objTypeB = b;
    engine::Button* rate = Action(w, p->MainView.Get(), "ButtonRating", "POPUP_RATING_BUTTON", {0, -210},
                                  {320, 100}, LobbyLook::kPlay, [self] {
                                      if (self) self->OnPressRating();
                                  });
    p->ListTweenObjects.emplace_back(rate->GetGameObject());
    CloseButton(w, p, size);
    return p->GetGameObject();
}

GameObject* BuildFanPage(World& w) {
    const Vector2 size{600, 560};
    auto* p = Frame<PopupLikfeFanpage>(w, "PopupLikfeFanpage", size, "POPUP_FANPAGE_TITLE");
    engine::Ref<PopupLikfeFanpage> self(p);
    LobbyLook::Icon(w, "Picture", p->MainView.Get(), "Lobby/IconFanPage", kCentre, {0, 110}, {110, 110});
    LobbyLook::Label(w, "Text", p->MainView.Get(), "POPUP_FANPAGE_DESC", 30, kCentre, {0, -10}, {520, 120});
    // Made with PillButton and not Action, because the caption has to leave room for the reward
    // and is kept in TextButton. The reward spans x from -180 to -60 and the caption from -50 to
    // 170, within the button's 190 either side.
    engine::Button* link = LobbyLook::PillButton(w, "ButtonLink", p->MainView.Get(), kCentre, {0, -170},
                                                 {380, 100}, LobbyLook::kBlue);
    link->onClick.Add([self] {
        if (self) self->OnEventPressLink();
    });
    GameObject* reward = LobbyLook::Box(w, "ObjReward", link->GetGameObject(), kCentre, {-120, 0}, {120, 70});
    LobbyLook::Picture(reward, "Lobby/Pill", LobbyLook::kSelect)->type = engine::ImageType::Sliced;
    LobbyLook::Icon(w, "Icon", reward, "Lobby/IconSoftCoin", kCentre, {-32, 0}, {44, 44});
    // The amount is fixed text, not read from a table, so a changed reward needs a change here
    // too.
    LobbyLook::Label(w, "Count", reward, "", 28, kCentre, {16, 0}, {70, 50}, LobbyLook::kInk, true)->text =
        "200";
    p->ObjReward = reward;
    p->TextButton = LobbyLook::Label(w, "Text", link->GetGameObject(), "POPUP_FANPAGE_BUTTON", 30, kCentre,
                                     {60, 0}, {220, 80}, Color::White());
    p->ListTweenObjects.emplace_back(link->GetGameObject());
    CloseButton(w, p, size);
    return p->GetGameObject();
}

GameObject* BuildForceUpdate(World& w) {
    const Vector2 size{600, 560};
    auto* p = Frame<PopupForceUpdate>(w, "PopupForceUpdate", size, "POPUP_FORCE_UPDATE_TITLE");
    engine::Ref<PopupForceUpdate> self(p);
    LobbyLook::Label(w, "Text", p->MainView.Get(), "POPUP_FORCE_UPDATE_DESC", 30, kCentre, {0, 50},
                     {520, 200});
    // The button is kept because it also goes into ListTweenObjects, like the main buttons of the
    // rating and fan-page popups.
    engine::Button* link = Action(w, p->MainView.Get(), "ButtonUpdate", "POPUP_FORCE_UPDATE_BUTTON",
                                  {0, -170}, {340, 100}, LobbyLook::kPlay, [self] {
                                      if (self) self->OnEventPressLink();
                                  });
    p->ListTweenObjects.emplace_back(link->GetGameObject());
    CloseButton(w, p, size);
    return p->GetGameObject();
}

}  // namespace

// Popups are registered through PopupList under their type, while the settings tab goes straight
// to the world under its template name, which the lobby scene uses to instantiate it. This has to
// run before the lobby scene is built, or its settings page stays empty.
void RegisterLobbyPopupTemplates(World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupSetting, "PopupSetting", BuildSettingPopup);
    world.RegisterTemplate(kSettingTabTemplate, BuildSettingTab);
    PopupList::RegisterTemplate(world, PopupType::PopupRating, "PopupRating", BuildRating);
    PopupList::RegisterTemplate(world, PopupType::PopupLikeFanPage, "PopupLikfeFanpage", BuildFanPage);
    PopupList::RegisterTemplate(world, PopupType::PopupForceUpdate, "PopupForceUpdate", BuildForceUpdate);
}
