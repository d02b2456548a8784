/*
 * Builds popups as object trees in code and hands the builder functions to the world or to
 * PopupList under a template name. The PopupLook helpers make single pieces, and MessageFrame
 * joins them into the frame shared by the message popups. A builder then adds its buttons to
 * MainView and, where the popup has fields for them, stores the created labels there, so MainView
 * has to be set before a button helper runs. Button handlers hold the popup through an engine::Ref
 * and test it first, so a tap that arrives after the popup is gone does nothing.
 */
#include "ui/PopupTemplates.h"

#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupAppQuit.h"
#include "ui/PopupCommon.h"
#include "ui/PopupCommonYesNo.h"
#include "ui/PopupList.h"
#include "ui/PopupLiteTutorial.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupTextLabel.h"

namespace PopupLook {

namespace {
// The default that Label gives its text. Titles, button captions and tutorial text replace it on
// the returned object.
const engine::Color kTextColor(0.2f, 0.2f, 0.2f, 1);
}  // namespace

// Root<T> calls this and adds the popup component afterwards, so the canvas and the scaler are
// already on the object when T arrives.
engine::GameObject* MakeRoot(engine::World& w, const std::string& name) {
    engine::GameObject* root = engine::CreateUIObject(w, name);
    engine::RectOf(root)->StretchToParent();
    // A canvas of its own, so the template also stands alone; under the popup layer it sorts with it.
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // Sizes and positions in this code are in these units: on a canvas 720 wide, a 600 wide panel
    // leaves 60 free on each side.
    scaler->referenceResolution = {720, 1280};
    return root;
}

// The slicing test needs both sides to reach 90: a 240 x 90 button is sliced, while the 70 x 70
// close button and the 70 x 90 tutorial hand are not. Callers that swap the sprite afterwards keep
// the draw type chosen here.
engine::GameObject* Panel(engine::World& w, engine::GameObject* parent, const std::string& name,
                          engine::Vector2 size, engine::Vector2 centre, engine::Color color) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    auto* rt = engine::RectOf(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = "UI/Skin/Panel";
    img->color = color;
    // Large panels stretch with whole corners; small ones are drawn at their size.
    if (size.x >= 90 && size.y >= 90) img->type = engine::ImageType::Sliced;
    return go;
}

// The design text goes in first and is replaced only by a non-empty lookup, so a label is usable
// even with no text manager.
engine::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name,
                    const std::string& designText, const std::string& key, int fontSize,
                    engine::Vector2 centre, engine::Vector2 size, engine::TextAnchor alignment) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    auto* rt = engine::RectOf(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    auto* t = go->AddComponent<engine::Text>();
    t->text = designText;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = kTextColor;
    // An empty key means the text is not looked up. The font is not set then either, which is why
    // callers test font.empty() afterwards.
    if (!key.empty())
        if (LocalizingStringManager* texts = LocalizingStringManager::Instance()) {
            // The manager gets a pair of setters bound to the label, not the label itself. Both
            // check their Ref, so a call after the label is destroyed changes nothing.
            texts->SetFont(PopupTextLabel(t));
            std::string s = texts->GetLangValue(key);
            // An empty result counts as a missing key; assigning it would blank the label.
            if (!s.empty()) t->text = s;
        }
    return t;
}

engine::Button* Button(engine::World& w, engine::GameObject* parent, const std::string& name,
                       const std::string& designText, const std::string& key, engine::Vector2 centre,
                       engine::Vector2 size, engine::Color color, std::function<void()> onClick,
                       engine::Text** labelOut) {
    engine::GameObject* go = Panel(w, parent, name, size, centre, color);
    // Replaces the sprite Panel has set. Width alone decides: 70 gives the disc, 220 gives the
    // button shape.
    go->GetComponent<engine::Image>()->sprite = size.x < 90 ? "UI/Skin/Disc" : "UI/Skin/Button";
    auto* b = go->AddComponent<engine::Button>();
    // An empty function is left out, because calling an empty std::function throws.
    if (onClick) b->onClick.Add(std::move(onClick));
    // The label is a child as large as the button, and the empty centre puts it in the middle.
    engine::Text* label = Label(w, go, "Text", designText, key, 32, {}, size);
    label->color = engine::Color::White();
    // Only a fallback: a font set by the text manager inside Label is kept, so this has to come
    // after that call.
    if (label->font.empty()) label->font = "FontTitle";
    if (labelOut) *labelOut = label;
    return b;
}

// Goes through Button with empty text and key, so the caption stays blank and the cross is drawn
// by a separate child image.
engine::Button* CloseButton(engine::World& w, engine::GameObject* parent, engine::Vector2 centre,
                            engine::Vector2 size, std::function<void()> onClick) {
    engine::Button* b = Button(w, parent, "ButtonClose", "", "", centre, size,
                               engine::Color(0.91f, 0.42f, 0.36f, 1), std::move(onClick));
    engine::GameObject* cross = engine::CreateUIObject(w, "Icon", b->GetGameObject());
    // The cross takes 62 percent of the button: 43.4 units on a 70 unit one.
    engine::RectOf(cross)->SetSizeDelta({size.x * 0.62f, size.y * 0.62f});
    auto* img = cross->AddComponent<engine::Image>();
    img->sprite = "UI/Icon/Close";
    // The cross lies over the button, so it must not take the tap meant for it.
    img->raycastTarget = false;
    return b;
}

engine::Image* Picture(engine::World& w, engine::GameObject* parent, const std::string& name,
                       const std::string& sprite, engine::Vector2 size, engine::Vector2 centre) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    engine::RectOf(go)->SetSizeDelta(size);
    engine::RectOf(go)->SetAnchoredPosition(centre);
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    // With the aspect kept, size is a box the sprite is fitted into and not necessarily the drawn
    // size.
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

}  // namespace PopupLook

namespace {
using PopupLook::Button;
using PopupLook::Label;
using PopupLook::Panel;

// The half size is 300 x 240. The close button at {265, 205} is 70 wide and high, so its outer
// edges meet the panel corner exactly: 265 + 35 = 300 and 205 + 35 = 240. Changing the panel means
// moving the button too.
constexpr engine::Vector2 kPanelSize{600, 480};
const engine::Color kOk(0.35f, 0.7f, 0.35f, 1);
const engine::Color kNo(0.85f, 0.4f, 0.35f, 1);
const engine::Color kTitle(0.25f, 0.18f, 0.12f, 1);

// Panel, title, message and the close button in its corner; the close button scales in last.
template <class T>
T* MessageFrame(engine::World& w, const std::string& name, engine::Text** title, engine::Text** message,
                const std::string& titleText, const std::string& titleKey, const std::string& messageText,
                const std::string& messageKey) {
    // T has to offer MainView, CloseTweeningButtons and OnEventClose; plain Popup serves as T as
    // well.
    T* popup = PopupLook::Root<T>(w, name);
    engine::GameObject* root = popup->GetGameObject();
    engine::GameObject* panel = Panel(w, root, "MainView", kPanelSize);
    popup->MainView = panel;
    // The rows are spaced by hand: the title covers y 150 to 210, the message -60 to 140, and the
    // 90 high buttons at -160 cover -205 to -115.
    engine::Text* t = Label(w, panel, "TextTitle", titleText, titleKey, 40, {0, 180}, {520, 60});
    t->color = kTitle;
    if (t->font.empty()) t->font = "FontTitle";
    engine::Text* m = Label(w, panel, "TextMessage", messageText, messageKey, 28, {0, 40}, {540, 200});
    // Both outputs are optional; popups whose text is fixed by its keys pass null.
    if (title) *title = t;
    if (message) *message = m;
    engine::Ref<T> self(popup);
    engine::Button* close = PopupLook::CloseButton(w, panel, {265, 205}, {70, 70}, [self] {
        if (self) self->OnEventClose();
    });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    // The close button has a list of its own, apart from ListTweenObjects, where the OK, yes and
    // no buttons go.
    popup->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return popup;
}

// Needs a popup whose MainView is set, so it is called after MessageFrame. T is deduced from the
// pointer, so OnEventOK is looked up on that type.
template <class T>
void AddOkButton(engine::World& w, T* popup, engine::Text** label = nullptr) {
    engine::Ref<T> self(popup);
    engine::Button* ok = Button(
        w, popup->MainView.Get(), "ButtonOK", "OK", "COMMON_OK", {0, -160}, {240, 90}, kOk,
        [self] {
            if (self) self->OnEventOK();
        },
        label);
    popup->ListTweenObjects.emplace_back(ok->GetGameObject());
}

// The message has neither text nor key and starts blank; the popup reaches it through TextMessage.
engine::GameObject* BuildCommonInfo(engine::World& w) {
    engine::Text *title = nullptr, *message = nullptr, *button = nullptr;
    auto* p = MessageFrame<PopupCommonInfo>(w, "PopupCommonInfo", &title, &message, "Notice", "COMMON_NOTICE",
                                            "", "");
    AddOkButton(w, p, &button);
    p->TextTitle = title;
    p->TextMessage = message;
    p->TextButton = button;
    return p->GetGameObject();
}

// Yes (OK path) and no (negative path) side by side.
template <class T>
void AddYesNo(engine::World& w, T* popup, engine::Text** yes, engine::Text** no, bool noClosesWithSound) {
    // The buttons are 220 wide at x -140 and 140, so they cover -250 to -30 and 30 to 250, with 60
    // between them.
    engine::Ref<T> self(popup);
    engine::Button* y = Button(
        w, popup->MainView.Get(), "ButtonYes", "Yes", "BUTTON_YES", {-140, -160}, {220, 90}, kOk,
        [self] {
            if (self) self->OnEventOK();
        },
        yes);
    engine::Button* n = Button(
        w, popup->MainView.Get(), "ButtonNo", "No", "BUTTON_NO", {140, -160}, {220, 90}, kNo,
        [self, noClosesWithSound] {
            // The flag is fixed when the popup is built: true sends No down the same path as the
            // close button, false to OnEventNegative.
            if (!self) return;
            if (noClosesWithSound)
                self->OnEventClose();
            else
                self->OnEventNegative();
        },
        no);
    popup->ListTweenObjects.emplace_back(y->GetGameObject());
    popup->ListTweenObjects.emplace_back(n->GetGameObject());
}

engine::GameObject* BuildCommonYesNo(engine::World& w) {
    engine::Text *title = nullptr, *message = nullptr, *yes = nullptr, *no = nullptr;
    auto* p = MessageFrame<PopupCommonYesNo>(w, "PopupCommonYesNo", &title, &message, "Notice",
                                             "COMMON_NOTICE", "", "");
    AddYesNo(w, p, &yes, &no, false);
    p->TextTitle = title;
    p->TextMessage = message;
    p->TextButtonYes = yes;
    p->TextButtonNo = no;
    return p->GetGameObject();
}

// Passes true, so No simply closes the popup. The labels are not kept, since their texts come from
// the keys.
engine::GameObject* BuildAppQuit(engine::World& w) {
    auto* p = MessageFrame<PopupAppQuit>(w, "PopupAppQuit", nullptr, nullptr, "Quit", "COMMON_QUIT",
                                         "Do you want to quit the game?", "POPUP_APP_QUIT_DESC");
    AddYesNo(w, p, nullptr, nullptr, true);
    return p->GetGameObject();
}

engine::GameObject* BuildConnectionLost(engine::World& w) {
    auto* p = MessageFrame<Popup>(
        w, "PopupConnectionLost", nullptr, nullptr, "Connection lost", "POPUP_CONNECTION_LOST_TITLE",
        "No connection. Please check your network and try again.", "POPUP_CONNECTION_LOST");
    AddOkButton(w, p);
    return p->GetGameObject();
}

// Title and message stay blank. The picture covers y -110 to 150, which ends 5 units above the OK
// button's top at -115.
engine::GameObject* BuildCrossPromotion(engine::World& w) {
    auto* p = MessageFrame<Popup>(w, "PopupCrossPromotion", nullptr, nullptr, "", "", "", "");
    // The promoted game's picture goes here; the cross-promotion module sets its sprite.
    Panel(w, p->MainView.Get(), "ImageCrossPromotion", {520, 260}, {0, 20},
          engine::Color(0.8f, 0.85f, 0.95f, 1));
    AddOkButton(w, p);
    return p->GetGameObject();
}

engine::GameObject* BuildLiteTutorial(engine::World& w) {
    auto* p = PopupLook::Root<PopupLiteTutorial>(w, "PopupLiteTutorial");
    engine::GameObject* root = p->GetGameObject();
    // An overlay over the screen it explains: no dimming, no closing by taps around it, no slide.
    p->MainView = root;
    p->DoBackBlur = false;
    p->UseClosingByBlocker = false;
    p->ShowOpenCloseTweenEffect = false;
    // The four panels are named by their index, "0" to "3", and share one position. Each is
    // switched off at the end of its pass, so the template starts with none showing.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* panel =
            Panel(w, root, std::to_string(i), {640, 200}, {0, -364}, engine::Color(0.1f, 0.1f, 0.15f, 0.85f));
        engine::Text* desc = Label(w, panel, "TextDesc", "", "", 30, {0, 0}, {600, 170});
        desc->color = engine::Color::White();
        engine::GameObject* pointer =
            Panel(w, panel, "Tutorial", {60, 60}, {0, 160}, engine::Color(1, 0.85f, 0.2f, 0.9f));
        pointer->GetComponent<engine::Image>()->sprite = "UI/Skin/Disc";
        // The pointer and the hand ignore taps, so they do not block what they point at.
        pointer->GetComponent<engine::Image>()->raycastTarget = false;
        engine::GameObject* hand =
            Panel(w, pointer, "Tutorial_Hand", {70, 90}, {30, -40}, engine::Color::White());
        hand->GetComponent<engine::Image>()->sprite = "UI/Icon/Finger";
        hand->GetComponent<engine::Image>()->raycastTarget = false;
        auto* anim = hand->AddComponent<engine::Animator>();
        // One state for each type number from 1 to 6. The names come from PopupLiteTutorial, so
        // they are not spelled a second time here.
        for (int type = 1; type <= 6; ++type) anim->AddState(PopupLiteTutorial::GetAniName(type), 1, true);
        panel->SetActive(false);
    }
    return root;
}

// Fills two parallel lists: entry i of one belongs to entry i of the other, so they must grow
// together. The registrations are read when the object is built, so a later one is not in a list
// that already exists.
engine::GameObject* BuildPopupList(engine::World& w) {
    engine::GameObject* go = w.CreateGameObject("PopupList");
    auto* list = go->AddComponent<PopupList>();
    for (const auto& [type, name] : PopupList::Registered(w)) {
        list->listPopupType.push_back(type);
        list->listPopupObject.push_back(name);
    }
    return go;
}
}  // namespace

void RegisterPopupTemplates(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupCommonYesNo, "PopupCommonYesNo", BuildCommonYesNo);
    PopupList::RegisterTemplate(world, PopupType::PopupCommonInfo, "PopupCommonInfo", BuildCommonInfo);
    PopupList::RegisterTemplate(world, PopupType::PopupConnectionLost, "PopupConnectionLost",
                                BuildConnectionLost);
    PopupList::RegisterTemplate(world, PopupType::PopupCrossPromotion, "PopupCrossPromotion",
                                BuildCrossPromotion);
    PopupList::RegisterTemplate(world, PopupType::PopupLiteTutorial, "PopupLiteTutorial", BuildLiteTutorial);
    PopupRewardItems::RegisterTemplate(world);
    // These two are registered by name alone, without a PopupType.
    world.RegisterTemplate("PopupAppQuit", BuildAppQuit);
    world.RegisterTemplate("PopupList", BuildPopupList);
}
