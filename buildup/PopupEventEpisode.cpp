/*
 * Builds and drives three popups for an event episode: a coin pack, an info popup, and an entry
 * popup that adds a countdown. RegisterEventEpisodePopups hands the builder functions to
 * PopupList, and each builder assembles a panel with title, close button and OK button and stores
 * the references the popup uses later. Open keeps the episode number, and OnStarted uses it to
 * request the two pictures, so the number must be in place by then. The entry popup also rewrites
 * its time text from the player data on each frame.
 */
#include "buildup/PopupEventEpisode.h"

#include "buildup/BuildUpManager.h"
#include "core/PlayerDataManager.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"

namespace QelBuildUp {

void PopupEventEpisodeInfo::Open(int number) {
    BaseOpen();
    // OnStarted reads this when it requests the pictures; changing it later does not by itself
    // load others.
    episodeNo = number;
}

// A BuildUpManager must exist when the popup starts, and both image references must already have
// been filled in by InfoBody.
void PopupEventEpisodeInfo::OnStarted() {
    BuildUpManager* manager = BuildUpManager::Instance();
    manager->LoadEpisodeImage(ImageEpisodeBG.Get(), episodeNo, DownloadEpisodeImageType::TitleImage);
    manager->LoadEpisodeImage(ImageEpisodeChar.Get(), episodeNo, DownloadEpisodeImageType::CharImage);
}

void PopupEventEpisodeInfoEnter::OnStarted() {
    PopupEventEpisodeInfo::OnStarted();
    // Fills the time text at once, so it does not wait for the first OnFrame.
    ShowRemainTime();
}

void PopupEventEpisodeInfoEnter::OnFrame() {
    ShowRemainTime();
}

void PopupEventEpisodeInfoEnter::ShowRemainTime() {
    engine::Text* t = TextRemainTime.Get();
    PlayerDataManager* player = PlayerDataManager::InstanceIfAny();
    // Without player data the text keeps its last content.
    if (!t || !player) return;
    // The end time is compared with the local clock, so it has to be a local time as well. The
    // cast below drops the fraction: 90.8 seconds left is formatted as 90.
    double left = player->CurrentEventEpisodeEndDateTime.SecondsSince(GetWorld().Clock().LocalNow());
    t->text = Utils::ConvertToTimeFormatString2(static_cast<int>(left));
}

namespace {

const engine::Color kInk{0.29f, 0.2f, 0.15f, 1};

// Builds the shell shared by the popups here and returns its component. Offsets are measured from
// the panel's centre, so they follow the size: a 620 by 820 panel has its title at y = 350 and its
// close button at (265, 365).
template <class T>
T* Frame(engine::World& w, const std::string& name, engine::Vector2 size, const std::string& titleKey) {
    T* p = PopupLook::Root<T>(w, name);
    engine::GameObject* panel =
        PopupLook::Panel(w, p->GetGameObject(), "MainView", size, {0, 0}, engine::Color::White());
    auto* skin = panel->GetComponent<engine::Image>();
    skin->sprite = "Lobby/Panel";
    // Slicing keeps the sprite's borders unstretched, so one sprite serves panels of several
    // heights.
    skin->type = engine::ImageType::Sliced;
    // InfoBody, OkButton and the builders reach the panel through MainView, so it has to be set
    // here before they add anything.
    p->MainView = panel;
    engine::Text* title =
        PopupLook::Label(w, panel, "TextTitle", "", titleKey, 42, {0, size.y / 2 - 60}, {size.x - 160, 70});
    title->font = "FontTitle";
    title->color = kInk;
    // The click handler holds a Ref and tests it, so a press that arrives after the popup is gone
    // does nothing.
    engine::Ref<T> self(p);
    engine::Button* close =
        PopupLook::CloseButton(w, panel, {size.x / 2 - 45, size.y / 2 - 45}, {70, 70}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p;
}

// Takes the centre before the size, while PopupLook::Picture takes the size first. Both are
// Vector2, so a mix-up would still compile.
engine::Image* Picture(engine::World& w, engine::GameObject* parent, const std::string& name,
                       const std::string& sprite, engine::Vector2 centre, engine::Vector2 size) {
    return PopupLook::Picture(w, parent, name, sprite, size, centre);
}

// Adds the pictures and description common to both info popups. The pictures hang from the top
// edge and the text from the bottom edge: at height 820 the background is centred at y = 130 and
// the text at -160, at height 900 they are at 170 and -200.
template <class T>
T* InfoBody(engine::World& w, const std::string& name, const std::string& titleKey, float height) {
    T* p = Frame<T>(w, name, {620, height}, titleKey);
    engine::GameObject* panel = p->MainView.Get();
    p->ImageEpisodeBG = Picture(w, panel, "ImageEpisodeBG", "", {0, height / 2 - 280}, {520, 293});
    p->ImageEpisodeChar = Picture(w, panel, "ImageEpisodeChar", "", {170, height / 2 - 360}, {200, 200});
    PopupLook::Label(w, panel, "TextDesc", "", "EVENT_EPISODE_INFO_DESC", 30, {0, -height / 2 + 250},
                     {540, 110})
        ->color = kInk;
    return p;
}

// Adds an OK button that closes the popup just as the close button does. The caller picks y to
// suit its panel height: -320 for 820, -360 for 900 and -260 for 700 each leave 42 units between
// the 96-high button and the bottom edge.
void OkButton(engine::World& w, Popup* p, float y) {
    engine::Ref<Popup> self(p);
    engine::Text* label = nullptr;
    engine::Button* ok = PopupLook::Button(
        w, p->MainView.Get(), "ButtonOK", "", "COMMON_OK", {0, y}, {300, 96},
        engine::Color(0.36f, 0.67f, 0.31f, 1),
        [self] {
            if (self) self->OnEventClose();
        },
        &label);
    if (auto* skin = ok->GetGameObject()->GetComponent<engine::Image>()) {
        skin->sprite = "Lobby/Pill";
        skin->type = engine::ImageType::Sliced;
    }
    label->font = "FontTitle";
    label->color = engine::Color::White();
    p->ListTweenObjects.emplace_back(ok->GetGameObject());
}

engine::GameObject* BuildInfo(engine::World& w) {
    auto* p = InfoBody<PopupEventEpisodeInfo>(w, "PopupEventEpisodeInfo", "EVENT_EPISODE_INFO_TITLE", 820);
    OkButton(w, p, -320);
    return p->GetGameObject();
}

engine::GameObject* BuildInfoEnter(engine::World& w) {
    auto* p = InfoBody<PopupEventEpisodeInfoEnter>(w, "PopupEventEpisodeInfoEnter",
                                                   "EVENT_EPISODE_INFO_TITLE", 900);
    engine::GameObject* clock = engine::CreateUIObject(w, "RemainTime", p->MainView.Get());
    engine::RectOf(clock)->SetSizeDelta({360, 64});
    engine::RectOf(clock)->SetAnchoredPosition({0, -230});
    auto* pill = clock->AddComponent<engine::Image>();
    pill->sprite = "Lobby/Pill";
    pill->type = engine::ImageType::Sliced;
    pill->color = engine::Color(0.27f, 0.2f, 0.32f, 0.96f);
    // The pill is decoration, so it must not catch touches.
    pill->raycastTarget = false;
    Picture(w, clock, "Icon", "BuildUp/Event/Clock", {-140, 0}, {48, 48});
    // Shifted right to clear the icon: the text box spans -110 to 150, and the icon ends at -116.
    engine::Text* time = PopupLook::Label(w, clock, "TextRemainTime", "", "", 32, {20, 0}, {260, 56});
    time->color = engine::Color::White();
    // ShowRemainTime writes through this reference and returns early while it is empty.
    p->TextRemainTime = time;
    OkButton(w, p, -360);
    return p->GetGameObject();
}

engine::GameObject* BuildCoinPack(engine::World& w) {
    auto* p = Frame<PopupEventEpisodeCoinPack>(w, "PopupEventEpisodeCoinPack", {620, 700},
                                               "EVENT_EPISODE_COINPACK_TITLE");
    Picture(w, p->MainView.Get(), "Coins", "BuildUp/Event/CoinPack", {0, 80}, {260, 260});
    PopupLook::Label(w, p->MainView.Get(), "TextDesc", "", "EVENT_EPISODE_COINPACK_DESC", 30, {0, -120},
                     {540, 110})
        ->color = kInk;
    OkButton(w, p, -260);
    return p->GetGameObject();
}

}  // namespace

void RegisterEventEpisodePopups(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupEventEpisodeCoinPack, "PopupEventEpisodeCoinPack",
                                BuildCoinPack);
    PopupList::RegisterTemplate(world, PopupType::PopupEventEpisodeInfoEnter, "PopupEventEpisodeInfoEnter",
                                BuildInfoEnter);
    // The expired type reuses the plain info popup, so it shows the pictures without a countdown.
    PopupList::RegisterTemplate(world, PopupType::PopupEventEpisodeInfoExpired, "PopupEventEpisodeInfo",
                                BuildInfo);
}

}  // namespace QelBuildUp
