/*
 * Offers the next episode once the current one is done, and carries out the player's choice.
 * OnStarted settles one of three states, and OnPressUnlock acts on it: close the popup, open a
 * local episode, or download one. DownloadRoutine is also used by the episode list, so it takes
 * its label and owning popup as arguments. Both ways of opening an episode drop the cached
 * package, set the playing number, load the data and then keep the new package.
 */
#include "buildup/PopupEpisodeOpen.h"

#include <cmath>

#include "buildup/BuildUpManager.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/packages/ContentPackage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/PopupTextLabel.h"
#include "ui/SoundSFX.h"

namespace QelBuildUp {

namespace {

std::string Text(const std::string& key) {
    auto* texts = LocalizingStringManager::Instance();
    return texts ? texts->GetLangValue(key) : key;
}

}  // namespace

void PopupEpisodeOpen::OnStarted() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    BuildUpManager* manager = BuildUpManager::Instance();
    // With everything cleared there is no next episode, so nextEpisodeId is left alone and the
    // button only closes the popup.
    if (player->AllClearedEpisode) {
        if (engine::Text* t = txtButton.Get()) t->text = Text("BUTTON_CLOSE");
        state = eEpisodeButtonState::REQUIRE_UPDATE;
    } else {
        nextEpisodeId = player->PlayingEpisodeNo + 1;
        state = eEpisodeButtonState::UNLOCK;
        // With episode 4 playing, the next is 5. It needs a download only if it lies beyond the
        // local episodes, within the allowed maximum, and is not cached yet. While the bundle
        // manager is not ready, the cache cannot be asked and the state stays UNLOCK.
        if (nextEpisodeId > ServerDataTable::MAX_LOCAL_EPISODE &&
            nextEpisodeId <= ServerDataTable::MAX_EPISODE && BuildUpManager::Abm &&
            BuildUpManager::Abm->IsInitialised() &&
            !BuildUpManager::Abm->IsVersionCached(BuildUpManager::GetEpisodeBundleName(nextEpisodeId))) {
            if (engine::Text* t = txtButton.Get()) t->text = Text("BUTTON_DOWNLOAD");
            state = eEpisodeButtonState::DOWNLOAD;
        }
    }
    if (engine::Image* bg = imgbg.Get()) {
        if (state == eEpisodeButtonState::REQUIRE_UPDATE)
            bg->sprite = imgCommingSoon;
        else
            manager->LoadEpisodeImage(bg, nextEpisodeId, DownloadEpisodeImageType::TitleImage);
    }
    if (engine::Text* t = txtEpisodeName.Get()) {
        if (auto* texts = LocalizingStringManager::Instance()) texts->SetFont(PopupTextLabel(t));
        if (state == eEpisodeButtonState::REQUIRE_UPDATE) {
            t->text = Text("EPISODE_UPDATE_TEXT");
        } else {
            const PacketDataSpecEpisode* row =
                ServerDataTable::Instance()->GetEpisodeDataFirstOrNull(nextEpisodeId);
            // An episode without a table row gets an empty name, not the text left by the
            // template.
            t->text = row ? Text(row->key) : std::string();
        }
    }
    SoundSFX::Play(SFXIndex::Zunt_sfx_lobby_new_episode);
}

void PopupEpisodeOpen::OnPressUnlock() {
    switch (state) {
        case eEpisodeButtonState::REQUIRE_UPDATE:
            OnEventClose();
            return;
        case eEpisodeButtonState::UNLOCK: {
            PopupManager::Instance()->Close();
            BuildUpManager* manager = BuildUpManager::Instance();
            // The old package is released before the new one is loaded and stored as cached; the
            // other way round, this call would drop the new one.
            manager->UnloadCachedBundle();
            // A missing or damaged file gives no package; the loader then loads the episode again itself.
            auto bundle = BuildUpManager::LoadLocalEpisodeBundle(nextEpisodeId);
            // The playing number changes before EpisodeNext is raised, so listeners already read
            // the new episode.
            PlayerDataManager::Instance()->PlayingEpisodeNo = nextEpisodeId;
            manager->LoadEpisodeDataFromAssetBundle(nextEpisodeId, bundle);
            BuildUpManager::cachedAssetbundle = bundle;
            manager->Dispatcher(eBuildEventType::EpisodeNext);
            return;
        }
        case eEpisodeButtonState::DOWNLOAD:
            // One download at a time: a press while it runs would ask for the same package twice.
            if (download_.IsRunning()) return;
            // The routine runs on the manager, so the popup's end does not stop it by itself. It
            // gets a Ref to the popup and checks that instead.
            download_ = BuildUpManager::Instance()->StartRoutine(
                DownloadRoutine(nextEpisodeId, txtButton, true, engine::Ref<Popup>(this)));
            return;
    }
}

engine::Routine PopupEpisodeOpen::DownloadRoutine(int episodeNo, engine::Ref<engine::Text> label,
                                                  bool raiseEpisodeNext, engine::Ref<Popup> owner) {
    // An empty Ref can mean that no owner was given or that the owner has since gone. Noting at
    // the start whether there was one tells the two apart, so the list's ownerless download is
    // never cancelled here. The check is repeated after the waits, since the popup can close
    // during any of them.
    const bool owned = static_cast<bool>(owner);
    auto gone = [owner, owned] { return owned && (!owner || owner->IsClosed()); };
    if (!BuildUpManager::Abm || !BuildUpManager::Abm->IsInitialised())
        co_await BuildUpManager::Instance()->EnsureBundleManager();
    if (gone()) co_return;
    const std::string name = BuildUpManager::GetEpisodeBundleName(episodeNo);
    IBundleManager* abm = BuildUpManager::Abm.get();
    // Read before the request, because it decides what this press does. An uncached package is
    // only downloaded and the label changes to the enter text; the next press comes through here
    // again, finds it cached and opens the episode.
    const bool cached = abm && abm->IsVersionCached(name);
    std::shared_ptr<IBundleRequest> request = abm ? abm->Request(name) : nullptr;
    while (request && !request->IsDone()) {
        if (gone()) co_return;
        // Only a real download shows progress, rounded down: 0.257 is shown as "25%".
        if (!cached)
            if (engine::Text* t = label.Get())
                t->text = std::to_string(static_cast<int>(std::floor(request->Progress() * 100.0f))) + "%";
        co_await engine::NextFrame{};
    }
    if (gone()) co_return;
    std::shared_ptr<engine::ContentPackage> package = request ? request->Package() : nullptr;
    // A missing bundle manager, a refused request and a failed download all end here. The label
    // goes back to the download text, so the player can press again.
    if (!package) {
        if (engine::Text* t = label.Get()) t->text = Text("BUTTON_DOWNLOAD");
        if (Popup* p = PopupManager::Instance()->Create(PopupType::PopupConnectionLost)) p->BaseOpen();
        co_return;
    }
    co_await engine::WaitSeconds(0.3);
    if (gone()) co_return;
    if (!cached) {
        if (engine::Text* t = label.Get()) t->text = Text("SELECT_EPISODE_BUTTON_ENTER");
        co_return;
    }
    BuildUpManager* manager = BuildUpManager::Instance();
    manager->UnloadCachedBundle();
    // From here on the owner counts as gone, so no further check may follow or the load would be
    // skipped.
    if (owned) PopupManager::Instance()->Close();
    PlayerDataManager::Instance()->PlayingEpisodeNo = episodeNo;
    manager->LoadEpisodeDataFromAssetBundle(episodeNo, package);
    BuildUpManager::cachedAssetbundle = package;
    // Runs after the new package is loaded and held, so its assets are in use by then and only
    // what the earlier episode left behind can go.
    manager->GetWorld().UnloadUnusedAssets();
    if (raiseEpisodeNext) manager->Dispatcher(eBuildEventType::EpisodeNext);
}

namespace {

engine::GameObject* Build(engine::World& w) {
    const engine::Vector2 size{620, 760};
    auto* p = PopupLook::Root<PopupEpisodeOpen>(w, "PopupEpisodeOpen");
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", size, {0, 20});
    p->MainView = panel;
    engine::Text* title =
        PopupLook::Label(w, panel, "TextTitle", "", "POPUP_EPISODE_OPEN_TITLE", 40, {0, 310}, {520, 70});
    title->font = "FontTitle";
    title->color = engine::Color(0.29f, 0.2f, 0.15f, 1);
    engine::GameObject* bg = engine::CreateUIObject(w, "imgbg", panel);
    // 520 by 293 is close to 16:9, and preserveAspect keeps a picture of another shape from being
    // stretched.
    engine::RectOf(bg)->SetSizeDelta({520, 293});
    engine::RectOf(bg)->SetAnchoredPosition({0, 90});
    auto* img = bg->AddComponent<engine::Image>();
    img->preserveAspect = true;
    img->raycastTarget = false;
    p->imgbg = img;
    engine::Text* name = PopupLook::Label(w, panel, "txtEpisodeName", "", "", 34, {0, -120}, {540, 90});
    name->color = engine::Color(0.29f, 0.2f, 0.15f, 1);
    p->txtEpisodeName = name;
    engine::Ref<PopupEpisodeOpen> self(p);
    engine::Text* label = nullptr;
    engine::Button* open = PopupLook::Button(
        w, panel, "ButtonUnlock", "", "POPUP_EPISODE_OPEN_BUTTON", {0, -260}, {320, 100},
        engine::Color(0.36f, 0.67f, 0.31f, 1),
        [self] {
            if (self) self->OnPressUnlock();
        },
        &label);
    // The button helper hands back its label through the pointer. OnStarted and DownloadRoutine
    // later write the button text and the percentage to it.
    p->txtButton = label;
    p->ListTweenObjects.emplace_back(open->GetGameObject());
    engine::Button* close =
        PopupLook::CloseButton(w, panel, {size.x / 2 - 30, size.y / 2 - 30}, {70, 70}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void PopupEpisodeOpen::RegisterTemplate(engine::World& world) {
    // The popup is created by the type PopupEpisodeUnlock, although its template is named after
    // the class.
    PopupList::RegisterTemplate(world, PopupType::PopupEpisodeUnlock, "PopupEpisodeOpen", Build);
}

}  // namespace QelBuildUp
