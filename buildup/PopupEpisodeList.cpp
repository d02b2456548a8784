/*
 * Builds the episode list, both as a popup and as a lobby tab page, and decides what each card
 * shows and what its button does. On start the list clones the card template for the normal
 * episodes in the table, adds a coming-soon card and picks the panel to open on. A card keeps its
 * episode number; its lock, stamp, progress and button are worked out from the player's playing
 * episode, and again on refresh. A press closes the list popup for the current episode, replays a
 * finished one through BuildUpManager, or hands a number above the allowed range to
 * PopupEpisodeOpen's download routine.
 */
#include "buildup/PopupEpisodeList.h"

#include <algorithm>
#include <cmath>

#include "buildup/BuildUpManager.h"
#include "buildup/PopupEpisodeOpen.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalSnapScroll.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/PopupTextLabel.h"
#include "ui/UIManager.h"

namespace QelBuildUp {

namespace {

constexpr const char* kCardTemplate = "BuildUp/EpisodeListItem";
constexpr const char* kTabTemplate = "LobbyTab/EpisodeList";
const engine::Vector2 kCardSize{540, 780};
const engine::Color kInk{0.29f, 0.2f, 0.15f, 1};
const engine::Color kPlay{0.36f, 0.67f, 0.31f, 1};

// Without a string manager the key itself comes back, so a label shows its key instead of staying
// blank.
std::string Text(const std::string& key) {
    auto* texts = LocalizingStringManager::Instance();
    return texts ? texts->GetLangValue(key) : key;
}

void SetLabel(engine::Text* t, const std::string& key) {
    if (t) t->text = Text(key);
}

void SetFont(engine::Text* t) {
    if (!t) return;
    if (auto* texts = LocalizingStringManager::Instance()) texts->SetFont(PopupTextLabel(t));
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
// Reads the object's own active flag and not that of its parents, so ApplyState can test what it
// has just set even while the list is hidden. An empty Ref counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->ActiveSelf();
}

engine::GameObject* Box(engine::World& w, engine::GameObject* parent, const std::string& name,
                        engine::Vector2 centre, engine::Vector2 size) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    engine::RectOf(go)->SetSizeDelta(size);
    engine::RectOf(go)->SetAnchoredPosition(centre);
    return go;
}

engine::Image* Picture(engine::GameObject* go, const std::string& sprite,
                       engine::Color color = engine::Color::White(), bool raycast = false,
                       bool sliced = false) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = raycast;
    if (sliced) img->type = engine::ImageType::Sliced;
    return img;
}

engine::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name,
                    const std::string& key, int size, engine::Vector2 centre, engine::Vector2 box,
                    engine::Color color, bool title) {
    engine::Text* t = PopupLook::Label(w, parent, name, "", key, size, centre, box);
    t->color = color;
    if (title) t->font = "FontTitle";
    return t;
}

}  // namespace

// ---- cards

void EpisodeListItem::SetItem(int number) {
    // The number is stored before anything else because ApplyState and OnPressEnter work from it.
    // A number without a table row still gets its lock, stamp and button state, but no title or
    // picture.
    episodeNo = number;
    if (const PacketDataSpecEpisode* row = ServerDataTable::Instance()->GetEpisodeDataFirstOrNull(number)) {
        SetFont(txtEpisodeName.Get());
        SetLabel(txtEpisodeName.Get(), row->key);
        BuildUpManager* manager = BuildUpManager::Instance();
        // Both pictures load the same title image. The lock's copy is tinted dark in BuildCard, so
        // a locked card shows a greyed version of its own picture.
        manager->LoadEpisodeImage(imgBackground.Get(), number, DownloadEpisodeImageType::TitleImage);
        manager->LoadEpisodeImage(imgBackgroundLock.Get(), number, DownloadEpisodeImageType::TitleImage);
    }
    ApplyState(false);
}

void EpisodeListItem::Refresh() {
    ApplyState(true);
}

void EpisodeListItem::ApplyState(bool refresh) {
    PlayerDataManager* player = PlayerDataManager::Instance();
    const int playing = player->PlayingEpisodeNo;
    // With episode 5 playing, card 3 is cleared, card 5 is neither cleared nor locked and shows
    // progress, and card 6 is locked. Once everything is cleared, card 5 gets the stamp as well,
    // since its number alone would not give it one.
    const bool locked = playing < episodeNo;
    const bool cleared = episodeNo < playing || player->AllClearedEpisode;
    Show(objLock, locked);
    // On a refresh, card 0 would count as cleared because 0 is below a playing number such as 5.
    // The extra test keeps the stamp off it, and the tests below keep its button and progress bar
    // hidden.
    Show(objCleared, cleared && !(refresh && episodeNo == 0));
    if (episodeNo > ServerDataTable::MAX_LOCAL_EPISODE && BuildUpManager::Abm &&
        BuildUpManager::Abm->IsInitialised() &&
        !BuildUpManager::Abm->IsVersionCached(BuildUpManager::GetEpisodeBundleName(episodeNo)))
        SetLabel(txtButton.Get(), "BUTTON_DOWNLOAD");
    engine::GameObject* enter = ButtonEnter ? ButtonEnter->GetGameObject() : nullptr;
    // The branch goes by what is now visible, so the Show calls above must come first. Cleared is
    // tested before locked because only a cleared card may offer its button for a replay.
    if (Shown(objCleared) || Shown(objLock) || (refresh && episodeNo == 0)) {
        if (Shown(objCleared)) {
            SetLabel(txtButton.Get(), "POPUP_EPISODE_LIST_BTN");
            // The button stays only for episodes below the playing one. When all are cleared and 5
            // is the playing number, card 5 has the stamp but no button, while card 4 can still be
            // replayed.
            if (enter) enter->SetActive(episodeNo < playing && !(refresh && episodeNo == 0));
        } else if (enter) {
            enter->SetActive(false);
        }
        Show(objProgress, false);
        return;
    }
    // Only the card of the playing episode gets this far. The progress is a whole percentage: 40
    // gives the text "40%" and a bar filled to 0.4.
    int p = BuildUpManager::Instance()->GetEpisodeProgress(0);
    if (engine::Text* t = txtProgress.Get()) t->text = std::to_string(p) + "%";
    if (engine::Image* fill = imgProgress.Get()) fill->SetFillAmount(static_cast<float>(p) / 100.0f);
    Show(objProgress, true);
    if (enter) enter->SetActive(true);
    SetLabel(txtButton.Get(), "SELECT_EPISODE_BUTTON_ENTER");
}

void EpisodeListItem::SetComingSoon(const std::string& bg) {
    // This card never goes through SetItem, so its number keeps the default 0. Its picture goes on
    // the lock's image, which lies over the normal one, and its button is hidden so that it starts
    // out with nothing to press.
    SetFont(txtEpisodeName.Get());
    SetLabel(txtEpisodeName.Get(), "EPISODE_COMING_SOON");
    if (engine::Image* img = imgBackgroundLock.Get()) img->sprite = bg;
    Show(objLock, true);
    Show(objProgress, false);
    if (ButtonEnter) ButtonEnter->GetGameObject()->SetActive(false);
}

void EpisodeListItem::OnPressEnter() {
    Utils::CrashReportLog("SelectEpisodeMenu : " + std::to_string(episodeNo));
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (episodeNo == player->PlayingEpisodeNo) {
        // Only the list itself: as the lobby's tab page there is no popup to close.
        PopupManager* popups = PopupManager::Instance();
        // Walks up from the card through its parents to see whether the top popup contains it. If
        // another popup is on top, or the list is the lobby tab, no match is found and nothing is
        // closed.
        Popup* top = popups ? popups->CurrentPopup.Get() : nullptr;
        engine::GameObject* go = GetGameObject();
        bool mine = false;
        for (engine::GameObject* g = go; g && top; g = g->Parent())
            if (g == top->GetGameObject()) mine = true;
        if (mine) popups->Close();
        return;
    }
    // The current episode has returned above and locked cards hide their button, so a press that
    // gets here normally comes from a finished episode.
    if (episodeNo <= ServerDataTable::MAX_EPISODE)
        StartRoutine(LookBack(episodeNo));
    else
        StartRoutine(DownloadEpisode(episodeNo));
}

engine::Routine EpisodeListItem::LookBack(int episode) {
    BuildUpManager* manager = BuildUpManager::Instance();
    // The reload runs as the manager's own routine, and this one only watches its handle. That
    // lets the wait below end when the reload stops without having loaded the episode.
    engine::RoutineHandle reload = manager->StartRoutine(manager->ReloadEpisodeBundle(episode));
    co_await engine::NextFrame{};
    // The reload may wait for the bundle manager or a download; the replay copies the episode on screen, so
    // it waits until that is the one asked for, and is left out when the reload ended without it.
    co_await engine::WaitUntil([&reload, episode] {
        // The manager is looked up afresh on each test because it may go away during the wait. The
        // handle can be captured by reference since it lives in this coroutine, which stays
        // suspended until the wait is over.
        BuildUpManager* m = BuildUpManager::InstanceIfAny();
        return !m || (BuildUpManager::EpisodeNo == episode && m->episodePrefab) || !reload.IsRunning();
    });
    // The wait can end in three ways: manager gone, episode loaded, or reload finished without it.
    // Only the second may go on to the replay, so the conditions are tested once more.
    manager = BuildUpManager::InstanceIfAny();
    if (!manager || BuildUpManager::EpisodeNo != episode || !manager->episodePrefab) {
        Utils::CrashReportLog("look back " + std::to_string(episode) + ": the episode did not load");
        co_return;
    }
    manager->LookPrevEpisode();
}

engine::Routine EpisodeListItem::DownloadEpisode(int episode) {
    // The empty owner means there is no popup whose closing would cancel the download, and false
    // leaves out the EpisodeNext event.
    co_await PopupEpisodeOpen::DownloadRoutine(episode, txtButton, false, engine::Ref<Popup>());
}

// ---- the list

void PopupEpisodeList::OnStarted() {
    _isClose = false;
    engine::World& w = GetWorld();
    // The placeholder card made by BuildStrip only serves to find the strip's content object.
    // Without it there is no parent, so no cards are made.
    engine::GameObject* base = ObjBaseItem.Get();
    engine::GameObject* parent = base ? base->Parent() : nullptr;
    auto add = [&](int number) -> EpisodeListItem* {
        engine::GameObject* copy = parent ? w.Instantiate(kCardTemplate, parent) : nullptr;
        EpisodeListItem* item = copy ? copy->GetComponent<EpisodeListItem>() : nullptr;
        if (item) dicItems[number] = item;
        return item;
    };
    if (const ServerDataTable* table = ServerDataTable::Instance()) {
        for (const auto& [number, row] : table->m_dicTableEpisode) {
            // Event episodes and numbers above the allowed maximum get no card, even when the
            // table has a row for them.
            if (BuildUpManager::IsEventEpisode(row.episode) || row.episode > ServerDataTable::MAX_EPISODE)
                continue;
            if (EpisodeListItem* item = add(row.episode)) item->SetItem(row.episode);
        }
    }
    if (EpisodeListItem* soon = add(0)) soon->SetComingSoon(TextureComingSoonBG);
    // The placeholder goes at once, and only after the real cards are in place. If it stayed, it
    // would remain the first panel and shift the starting index below by one.
    if (base) w.DestroyImmediate(base);

    int shown = BuildUpManager::EpisodeNo;
    // An event episode has no card here, so the list opens at the player's current normal episode
    // instead.
    if (BuildUpManager::IsEventEpisode(shown)) shown = PlayerDataManager::Instance()->CurrentEpisodeNo;
    if (engine::HorizontalSnapScroll* snap = scrollSnap.Get())
        snap->startingPanel = shown - 1 + (nextPanel ? 1 : 0);
    if (UIManager* ui = UIManager::InstanceIfAny()) ui->SetCoinCurrencyMenuLayer(false);
}

void PopupEpisodeList::OnEventClose() {
    // Once a close has gone through, further calls do nothing until OnStarted clears the flag, so
    // the canvas scaler is not restored twice.
    if (_isClose) return;
    if (PopupManager* popups = PopupManager::Instance()) popups->ReturnOrigionCanvasScaler();
    Popup::OnEventClose();
    _isClose = true;
}

void PopupEpisodeList::OnRefresh() {
    for (auto& [number, item] : dicItems)
        if (EpisodeListItem* i = item.Get()) i->Refresh();
}

// ---- templates

namespace {

engine::GameObject* BuildCard(engine::World& w) {
    engine::GameObject* root = engine::CreateUIObject(w, kCardTemplate);
    engine::RectOf(root)->SetSizeDelta(kCardSize);
    auto* item = root->AddComponent<EpisodeListItem>();
    Picture(root, "BuildUp/EpisodeList/Card", engine::Color::White(), true, true);

    engine::GameObject* frame = Box(w, root, "Frame", {0, 150}, {480, 420});
    Picture(frame, "BuildUp/EpisodeList/Frame", engine::Color::White(), false, true);
    engine::GameObject* bg = Box(w, frame, "imgBackground", {0, 0}, {450, 390});
    item->imgBackground = Picture(bg, "");
    item->imgBackground->preserveAspect = true;

    engine::GameObject* ribbon = Box(w, root, "Ribbon", {0, -105}, {500, 96});
    Picture(ribbon, "BuildUp/EpisodeList/Ribbon", engine::Color::White(), false, true);
    item->txtEpisodeName =
        Label(w, ribbon, "txtEpisodeName", "", 36, {0, 4}, {460, 80}, engine::Color::White(), true);

    engine::GameObject* progress = Box(w, root, "objProgress", {0, -200}, {440, 60});
    engine::GameObject* back = Box(w, progress, "Back", {0, 0}, {440, 44});
    Picture(back, "BuildUp/EpisodeList/BarBack", engine::Color::White(), false, true);
    engine::GameObject* fillGo = Box(w, back, "imgProgress", {0, 0}, {432, 36});
    auto* fill = Picture(fillGo, "BuildUp/Task/BarFill");
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    item->imgProgress = fill;
    item->txtProgress =
        Label(w, back, "txtProgress", "", 28, {0, 0}, {200, 40}, engine::Color::White(), true);
    item->objProgress = progress;

    engine::Ref<EpisodeListItem> self(item);
    engine::Text* label = nullptr;
    engine::Button* enter = PopupLook::Button(
        w, root, "ButtonEnter", "", "SELECT_EPISODE_BUTTON_ENTER", {0, -300}, {320, 96}, kPlay,
        [self] {
            // The callback holds a Ref and tests it, so a press that arrives after the card is
            // gone does nothing.
            if (self) self->OnPressEnter();
        },
        &label);
    if (auto* skin = enter->GetGameObject()->GetComponent<engine::Image>()) {
        skin->sprite = "Lobby/Pill";
        skin->type = engine::ImageType::Sliced;
    }
    label->color = engine::Color::White();
    label->font = "FontTitle";
    item->ButtonEnter = enter;
    item->txtButton = label;

    // Over the picture: the cleared stamp, or the lock with the greyed picture behind it.
    engine::GameObject* cleared = Box(w, root, "objCleared", {170, 300}, {150, 150});
    Picture(cleared, "BuildUp/EpisodeList/Cleared");
    cleared->SetActive(false);
    item->objCleared = cleared;
    engine::GameObject* lock = Box(w, root, "objLock", {0, 150}, {480, 420});
    engine::GameObject* lockBg = Box(w, lock, "imgBackgroundLock", {0, 0}, {450, 390});
    item->imgBackgroundLock = Picture(lockBg, "", engine::Color(0.45f, 0.42f, 0.45f, 1));
    item->imgBackgroundLock->preserveAspect = true;
    engine::GameObject* shade = Box(w, lock, "Shade", {0, 0}, {480, 420});
    Picture(shade, "BuildUp/EpisodeList/Shade", engine::Color::White(), false, true);
    engine::GameObject* padlock = Box(w, lock, "Padlock", {0, 0}, {170, 170});
    Picture(padlock, "BuildUp/EpisodeList/Lock");
    item->objLock = lock;

    // The arrows are centred 6 units inside the card's edges, at -264 and 264 for a width of 540.
    // Being 44 wide, each one reaches 16 units past the edge.
    engine::GameObject* prev = Box(w, root, "objPrev", {-kCardSize.x / 2 + 6, 150}, {44, 90});
    Picture(prev, "BuildUp/EpisodeList/ArrowLeft");
    engine::GameObject* next = Box(w, root, "objNext", {kCardSize.x / 2 - 6, 150}, {44, 90});
    Picture(next, "BuildUp/EpisodeList/ArrowRight");
    item->objPrev = prev;
    item->objNext = next;
    return root;
}

// The cards' snapping strip inside the body, the card template as its first panel.
void BuildStrip(engine::World& w, PopupEpisodeList* p, engine::GameObject* body, engine::Vector2 centre,
                engine::Vector2 size) {
    engine::GameObject* view = Box(w, body, "RTViewNormalEpisode", centre, size);
    // The picture is fully transparent but takes raycasts, so a drag that starts between two cards
    // can still land on the strip. It also gives the mask its shape.
    Picture(view, "", engine::Color(1, 1, 1, 0), true);
    view->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* snap = view->AddComponent<engine::HorizontalSnapScroll>();
    engine::GameObject* content = engine::CreateUIObject(w, "Content", view);
    auto* strip = engine::RectOf(content);
    // Anchor and pivot both sit at the top centre, so the content hangs from the view's top edge.
    strip->SetAnchors({0.5f, 1}, {0.5f, 1});
    strip->SetPivot({0.5f, 1});
    strip->SetSizeDelta(size);
    snap->content = engine::RectOf(content);
    snap->viewport = engine::RectOf(view);
    p->scrollSnap = snap;
    p->RTViewNormalEpisode = engine::RectOf(view);
    p->ObjBaseItem = w.Instantiate(kCardTemplate, content);
}

engine::GameObject* BuildPopup(engine::World& w) {
    const engine::Vector2 size{680, 1060};
    auto* p = PopupLook::Root<PopupEpisodeList>(w, "PopupEpisodeList");
    engine::GameObject* panel =
        PopupLook::Panel(w, p->GetGameObject(), "MainView", size, {0, -10}, engine::Color::White());
    auto* skin = panel->GetComponent<engine::Image>();
    skin->sprite = "Lobby/Panel";
    skin->type = engine::ImageType::Sliced;
    p->MainView = panel;
    Label(w, panel, "TextTitle", "EPISODE_LIST_TITLE", 46, {0, size.y / 2 - 64}, {size.x - 160, 70}, kInk,
          true);
    // The strip comes out 640 wide for cards of 540, which leaves 50 units on each side of a
    // centred card. It reaches up to 400, below the title, whose box starts at 431.
    BuildStrip(w, p, panel, {0, -30}, {size.x - 40, 860});
    engine::Ref<PopupEpisodeList> self(p);
    engine::Button* close =
        PopupLook::CloseButton(w, panel, {size.x / 2 - 45, size.y / 2 - 45}, {70, 70}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

engine::GameObject* BuildTab(engine::World& w) {
    engine::GameObject* root = engine::CreateUIObject(w, kTabTemplate);
    engine::RectOf(root)->StretchToParent();
    auto* p = root->AddComponent<PopupEpisodeList>();
    // The tab page has no close button and no popup root of its own, which is why OnPressEnter
    // checks for an enclosing popup before it closes anything.
    p->IsLobby = true;
    engine::GameObject* panel = Box(w, root, "MainView", {0, -20}, {680, 1000});
    Picture(panel, "Lobby/Panel", engine::Color::White(), true, true);
    p->MainView = panel;
    Label(w, panel, "TextTitle", "EPISODE_LIST_TITLE", 46, {0, 430}, {520, 70}, kInk, true);
    BuildStrip(w, p, panel, {0, -40}, {640, 860});
    return root;
}

}  // namespace

void PopupEpisodeList::RegisterTemplates(engine::World& world) {
    // Both list builders instantiate the card by this name through BuildStrip, so it has to be
    // registered before a list is built.
    world.RegisterTemplate(kCardTemplate, BuildCard);
    world.RegisterTemplate(kTabTemplate, BuildTab);
    PopupList::RegisterTemplate(world, PopupType::PopupEpisodeList, "PopupEpisodeList", BuildPopup);
}

}  // namespace QelBuildUp
