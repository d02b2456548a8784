/*
 * Wraps the engine's bundle manager behind the build-up's own interface, names and opens episode
 * packages, and keeps the player's building progress. Progress lives in two places that have to
 * agree: the model, which points into the attached prefab's data, and the preferences, keyed by
 * episode and object. UpdateUserEpisodeData writes both, and UpdateButtonObject then rebuilds the
 * offer from the model. Events enter through Dispatcher, which tells the listeners before it acts
 * itself. An episode has to be attached and EpisodeNo set before progress is written.
 */
#include "buildup/BuildUpManager.h"

#include <cstdio>

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/RemoteBundleManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/IPopupData.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace QelBuildUp {
namespace {

// Forwards to the engine's request and shares ownership of it, so the request lives at least as
// long as this wrapper.
class EngineBundleRequest final : public IBundleRequest {
public:
    explicit EngineBundleRequest(std::shared_ptr<engine::BundleRequest> r) : r_(std::move(r)) {}
    bool IsDone() const override { return r_->IsDone(); }
    std::shared_ptr<engine::ContentPackage> Package() const override { return r_->Package(); }
    float Progress() const override { return r_->Progress(); }

private:
    std::shared_ptr<engine::BundleRequest> r_;
};

// Holds the engine's manager by value, so resetting the pointer to this adapter also destroys that
// manager.
class EngineBundleManager final : public IBundleManager {
public:
    explicit EngineBundleManager(engine::World& world) : m_(world) {}
    void SetBaseAddress(std::string url) override { m_.SetBaseAddress(std::move(url)); }
    void Initialise(std::function<void(bool)> done) override { m_.Initialise(std::move(done)); }
    bool IsInitialised() const override { return m_.IsInitialised(); }
    bool IsVersionCached(const std::string& name) const override { return m_.IsVersionCached(name); }
    std::shared_ptr<IBundleRequest> Request(const std::string& name) override {
        return std::make_shared<EngineBundleRequest>(m_.Request(name));
    }
    void Unload(const std::string& name) override { m_.Unload(name); }
    std::filesystem::path LocalPackagePath(const std::string& name) const override {
        return m_.LocalPackagePath(name);
    }

private:
    engine::RemoteBundleManager m_;
};

// A missing UIManager counts as switched off, which selects the "b" names. Package names can
// therefore differ depending on whether the UI is up when they are asked for.
bool ProbabilitySwitchOn() {
    auto* ui = UIManager::Instance();
    return ui && ui->abTestTypePROBA;
}

// The text form of the episode row's bundle id, else of the episode number.
std::string BundleIdText(int episodeNo) {
    // The number itself is the fallback, so a name can be formed even before the server table is
    // there or when it has no row.
    int id = episodeNo;
    if (auto* table = ServerDataTable::Instance())
        if (auto it = table->m_dicTableEpisode.find(episodeNo); it != table->m_dicTableEpisode.end())
            id = it->second.episode_bundle_id;
    return BuildUpManager::GetEpisodeFormatStringName(id);
}

}  // namespace

// Pads to at least three digits: 7 gives "007" and 10001 gives "10001". Package names, image names
// and preference keys are all built on this text, so a change here loses saved progress and cached
// files.
std::string BuildUpManager::GetEpisodeFormatStringName(int episodeNo) {
    char buf[32];
    std::snprintf(buf, sizeof buf, episodeNo < 10001 ? "%03d" : "%05d", episodeNo);
    return buf;
}

// The name of the package file. For bundle id 7 it is "ep-007" with the switch on and "ep-007-b"
// with it off. The variant differs from the template name in its separator.
std::string BuildUpManager::GetEpisodeBundleName(int episodeNo) {
    std::string name = "ep-" + BundleIdText(episodeNo);
    return ProbabilitySwitchOn() ? name : name + "-b";
}

std::string BuildUpManager::GetEpisodeBundleNameB(int episodeNo) {
    std::string name = "ep-" + BundleIdText(episodeNo);
    return ProbabilitySwitchOn() ? name : name + "_b";
}

// The template inside the package is named "ep-007" with the switch on, like the package, but
// "ep-007_b", with an underscore, when it is off. Mixing up the two forms makes the template
// lookup fail.
std::string BuildUpManager::GetEpisodeTemplateName(int episodeNo) {
    return ProbabilitySwitchOn() ? GetEpisodeBundleName(episodeNo) : GetEpisodeBundleNameB(episodeNo);
}

bool BuildUpManager::ExistNextEventEpisode() {
    auto* player = PlayerDataManager::Instance();
    auto* table = ServerDataTable::Instance();
    if (!player || !table) return false;
    return table->m_dicTableEpisode.contains(player->CurrentEventEpisodeNo + 1);
}

std::unique_ptr<IBundleManager> EngineBundleManagerFactory::Make(engine::World& world) {
    return std::make_unique<EngineBundleManager>(world);
}

// Makes Abm from the world's factory, or the engine's if there is none, and starts initialising
// without waiting. EnsureBundleManager does the waiting. Without a current world Abm stays as it
// was.
void BuildUpManager::SetUpBundleManager() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    // A world without the service (a bare test world) gets the engine's.
    if (auto* factory = world->GetService<IBundleManagerFactory>())
        Abm = factory->Make(*world);
    else
        Abm = EngineBundleManagerFactory().Make(*world);
    if (!Abm) return;
    if (auto* table = ServerDataTable::Instance()) Abm->SetBaseAddress(table->EpisodeBundleFilePath);
    Abm->Initialise([](bool) {});
}

// An empty path stands for "no bundle manager"; LoadLocalEpisodeBundle turns it into a null
// package.
std::filesystem::path BuildUpManager::LocalEpisodeBundlePath(int episodeNo) {
    if (!Abm) return {};
    return Abm->LocalPackagePath(GetEpisodeBundleName(episodeNo));
}

std::shared_ptr<engine::ContentPackage> BuildUpManager::LoadLocalEpisodeBundle(int episodeNo) {
    std::filesystem::path file = LocalEpisodeBundlePath(episodeNo);
    if (file.empty()) return nullptr;
    std::string why;
    auto package = engine::ContentPackage::OpenFile(file, {}, &why);
    if (!package) engine::Log::Warning("Shipped episode package does not open: " + why);
    return package;
}

void BuildUpManager::UnloadCachedBundle() {
    ReleaseCachedBundle();
}

// The manager is told by name before the pointer is dropped, since the name is read from the
// package itself. Calling it with nothing held does nothing.
void BuildUpManager::ReleaseCachedBundle() {
    if (!cachedAssetbundle) return;
    if (Abm) Abm->Unload(cachedAssetbundle->Name());
    cachedAssetbundle.reset();
}

// Returns the package state to its starting values. No Unload is needed because the manager goes
// as well. The raised isFirstSession makes the next OnStarted prefetch the images again.
void BuildUpManager::ResetPackageState() {
    cachedAssetbundle.reset();
    Abm.reset();
    isFirstSession = true;
    EpisodeNo = 1;
}

}  // namespace QelBuildUp

namespace QelBuildUp {

// Holds one object's variant: episode 7, object 3 is stored under "007-3". The keys below share
// the episode prefix and end in a word, so they cannot collide with an object's number.
std::string BuildUpManager::ObjectKey(int episodeNo, int index) {
    return GetEpisodeFormatStringName(episodeNo) + "-" + std::to_string(index);
}
std::string BuildUpManager::TaskProgressKey(int episodeNo) {
    return GetEpisodeFormatStringName(episodeNo) + "-TaskProgress";
}
std::string BuildUpManager::StartedKey(int episodeNo) {
    return GetEpisodeFormatStringName(episodeNo) + "-Started";
}
std::string BuildUpManager::EndKey(int episodeNo) {
    return GetEpisodeFormatStringName(episodeNo) + "-End";
}
std::string BuildUpManager::RewardedKey(int episodeNo) {
    return GetEpisodeFormatStringName(episodeNo) + "-Rewarded";
}

// The comparison is strict, so an episode numbered exactly EVENT_EPISODE_STARTING_NO is not
// counted.
int BuildUpManager::GetEventEpisodeCount() {
    auto* table = ServerDataTable::Instance();
    if (!table) return 0;
    int count = 0;
    for (const auto& [no, row] : table->m_dicTableEpisode)
        if (no > EVENT_EPISODE_STARTING_NO) ++count;
    return count;
}

void BuildUpManager::OnCreated() {
    MonoSingleton<BuildUpManager>::OnCreated();
}

// Sets the prefab and the model's data together. The model keeps a pointer into the prefab's list,
// so changing one without the other would leave it reading another episode's objects. Null
// detaches both.
void BuildUpManager::AttachEpisode(EpisodePrefab* prefab) {
    episodePrefab = prefab;
    model_.Attach(prefab ? &prefab->listDatas : nullptr);
}

// An object with nothing stored reads as 0, the same as one stored with variant 0. The companion
// step in UpdateUserEpisodeData relies on 0 meaning "not yet set".
int BuildUpManager::GetSavedBuildIndex(int episodeNo, int index) const {
    return GetWorld().Prefs().GetInt(ObjectKey(episodeNo, index), 0);
}

// Records a variant in the model and the preferences, passes it on to companions, saves, and
// checks whether the last episode is now complete. It writes under EpisodeNo, so that has to match
// the attached episode. An index the model does not have is ignored.
void BuildUpManager::UpdateUserEpisodeData(int index, int variant) {
    if (!model_.Has(index)) return;
    auto& prefs = GetWorld().Prefs();
    model_.SetVariant(index, variant);
    prefs.SetInt(ObjectKey(EpisodeNo, index), variant);

    if (EpisodePrefabData* main = model_.GetData(index)) {
        // Companions take the main object's variant once, when it is first stored.
        std::vector<int> companions = main->table.listBundleProbIndex;
        for (int j : companions) {
            // Say object 5 is stored with variant 2, its companions are 6 and 7, and 7 already
            // holds 1. Then 6 takes 2 and 7 keeps 1, so a companion's own earlier choice is not
            // overwritten. A 0 in the list is skipped, not taken as object 0.
            if (j == 0 || GetSavedBuildIndex(EpisodeNo, j) != 0) continue;
            ChangeObject(j, variant, false);
            if (EpisodePrefabData* d = model_.GetData(index)) d->ActionMotion();
            model_.SetVariant(j, variant);
            prefs.SetInt(ObjectKey(EpisodeNo, j), variant);
        }
    }
    prefs.Save();

    if (GetEpisodeProgress(0) == 100 && !prefs.GetFlag(EndKey(EpisodeNo), false) &&
        !IsEventEpisode(EpisodeNo)) {
        // True from the last allowed episode on. If MAX_EPISODE were 50, episode 49 gives 50 < 50
        // and is passed over, while episode 50 gives 50 < 51 and marks everything as cleared.
        if (ServerDataTable::MAX_EPISODE < EpisodeNo + 1) {
            if (auto* player = PlayerDataManager::Instance()) {
                player->AllClearedEpisode = true;
                player->SaveCurrentEpisodeNo();
            }
        }
    }
}

// Rebuilds the offer from the model together with the task progress stored for the playing
// episode. That is the player's PlayingEpisodeNo, not EpisodeNo, and 1 if there is no player data.
// With nothing stored, -1 is passed on.
void BuildUpManager::UpdateButtonObject() {
    int playing = 1;
    if (auto* player = PlayerDataManager::Instance()) playing = player->PlayingEpisodeNo;
    int pending = GetWorld().Prefs().GetInt(TaskProgressKey(playing), -1);
    model_.RebuildOffer(pending);
}

int BuildUpManager::GetEpisodeProgress(int correction) const {
    return model_.Progress(correction);
}

EpisodePrefabData* BuildUpManager::GetEpisodeItemOrNull(int index) const {
    auto* self = Instance();
    return self ? self->model_.Offered(index) : nullptr;
}

// Takes a position in the prefab's list, not an object's index; the two need not agree.
EpisodePrefabData* BuildUpManager::GetEpisodePrefabData(int position) const {
    EpisodePrefab* prefab = episodePrefab.Get();
    return prefab ? prefab->GetDataByListIndex(position) : nullptr;
}

std::string BuildUpManager::GetEpisodePropToString() const {
    return model_.BuiltToString();
}

// Falls back to the fixed word "Title" when the table, the player data or the row is missing. If
// just the text manager is missing, the result is empty.
std::string BuildUpManager::GetEpisodeTitleToString() const {
    auto* table = ServerDataTable::Instance();
    auto* player = PlayerDataManager::Instance();
    if (!table || !player) return "Title";
    auto it = table->m_dicTableEpisode.find(player->PlayingEpisodeNo);
    if (it == table->m_dicTableEpisode.end()) return "Title";
    auto* texts = LocalizingStringManager::Instance();
    return texts ? texts->GetLangValue(it->second.key) : std::string{};
}

bool BuildUpManager::IsTaskDoRunAbled() const {
    auto* player = PlayerDataManager::Instance();
    return player && model_.CanAffordAnyOffer(player->SoftCoin());
}

void BuildUpManager::Dispatcher(eBuildEventType type) {
    // Listeners hear of the event first, so during their call the offer has not yet been rebuilt
    // by this event, nor has the saved episode been moved on by it.
    if (!OnDispatcherBuideUp.Empty()) OnDispatcherBuideUp.Invoke(type);
    switch (type) {
        case eBuildEventType::BuildComplete:
        case eBuildEventType::REFRESHDATA:
            UpdateButtonObject();
            break;
        case eBuildEventType::EpisodeComplete:
            StartRoutine(animateEpisodeEnding());
            break;
        case eBuildEventType::EpisodeNext:
            ChangeNextEpisodeId();
            break;
        default:
            break;
    }
}

// With a maximum of 50, episode 49 becomes 50 and 50 stays 50. A saved 52 stays 52: the inner
// minimum gives 50 and the outer maximum restores 52.
void BuildUpManager::ChangeNextEpisodeId() {
    auto* player = PlayerDataManager::Instance();
    if (!player) return;
    // One up from the saved episode: the flow has already moved the playing episode to the next one, so
    // counting from it would skip an episode. Never past the last allowed episode, never lowered.
    player->CurrentEpisodeNo = std::max(player->CurrentEpisodeNo,
                                        std::min(player->CurrentEpisodeNo + 1, ServerDataTable::MAX_EPISODE));
    player->SaveCurrentEpisodeNo();
    StartRoutine(CoroutineDelayShowEffect());
}

// Runs after the first dialog, or directly when there was none, and may open the rating popup.
// Episode 2 asks for the one form whatever isRating says; episodes 3 and 4 ask for the other while
// isRating is 0. Other episodes open nothing.
void BuildUpManager::CheckNextScope() {
    IsFirstDialogIng = false;
    auto* player = PlayerDataManager::Instance();
    auto* popups = PopupManager::Instance();
    if (!player || !popups) return;
    int playing = player->PlayingEpisodeNo;
    bool typeA;
    if (playing == 2)
        typeA = true;
    else if ((playing == 3 || playing == 4) && player->isRating == 0)
        typeA = false;
    else
        return;
    if (Popup* popup = popups->Create(PopupType::PopupRating, std::make_shared<PopupDataRating>(typeA)))
        popup->BaseOpen();
}

// Index 0 is the clearing step and takes the timed route that removes an object. Other indexes
// change to variant 1 with the last argument true, where restoring a saved room passes false.
void BuildUpManager::CompleteBuild(int index) {
    if (index == 0) {
        StartRoutine(processCleanAnimate());
        return;
    }
    ChangeObject(index, 1, true);
}

// The object is removed after 0.6 seconds, and variant 1 is stored for index 0 right then. The
// offer is rebuilt 0.5 seconds later, so about 1.1 seconds pass before the next choices are up to
// date. removeObject may already be gone, and progress is stored all the same.
engine::Routine BuildUpManager::processCleanAnimate() {
    co_await engine::WaitSeconds(0.6);
    if (engine::GameObject* go = removeObject.Get()) GetWorld().Destroy(go);
    UpdateUserEpisodeData(0, 1);
    co_await engine::WaitSeconds(0.5);
    UpdateButtonObject();
}

// Hides or brings back the currency bar, the faded group and the corner buttons together. Unless
// keepBuildButtons is set, the offer is rebuilt too, on hiding as well as on showing.
void BuildUpManager::HideAllUIInSelectObjectTime(bool hide, bool keepBuildButtons) {
    if (auto* ui = UIManager::Instance()) {
        if (hide)
            ui->HideCoinCurrencyMenuLayer(true);
        else
            ui->SetCoinCurrencyMenuLayer(false);
    }
    if (auto* group = HideAllUIInSelectObjectTimeCanvasGroup.Get())
        engine::UiTweens::Fade(group, hide ? 0.0f : 1.0f, 0.5f);
    HideUIButtons(hide);
    if (!keepBuildButtons) UpdateButtonObject();
}

// Slides the corner groups off the screen or back. A missing anchor is skipped, so a screen
// without all five still works.
void BuildUpManager::HideUIButtons(bool hide) {
    struct Corner {
        engine::RectTransform* anchor;
        engine::Vector2 away;
    };
    const Corner corners[] = {{AnchorTopLeft.Get(), {-200, 200}},
                              {AnchorTopRight.Get(), {200, 200}},
                              {AnchorBottomLeft.Get(), {-200, -200}},
                              {AnchorBottomRight.Get(), {200, -200}},
                              {AnchorBottomCenter.Get(), {0, -200}}};
    for (const Corner& c : corners) {
        if (!c.anchor) continue;
        // The home position is stored the first time an anchor is seen, and try_emplace leaves it
        // alone afterwards. Reading the position afresh each time would take a half-finished slide
        // for home, and the buttons would drift. The first call therefore has to come while the
        // anchors are at rest.
        auto [it, fresh] = anchorHome_.try_emplace(c.anchor, c.anchor->AnchoredPosition());
        engine::Vector2 home = it->second;
        // The target is counted from home, not from the current position, so hiding twice does not
        // push further out. A top left anchor at (10, -10) goes to (-190, 190) and comes back to
        // (10, -10).
        engine::Vector2 to = hide ? engine::Vector2{home.x + c.away.x, home.y + c.away.y} : home;
        engine::UiTweens::AnchorPos(c.anchor, to, 0.35f)
            .SetEase(hide ? engine::Ease::InQuad : engine::Ease::OutQuad);
    }
}

}  // namespace QelBuildUp
