/*
 * Runs the title screen: on start it shows the version and begins the data load, and the start
 * button moves the player on to the lobby. A separate chain of routines gets the asset bundle of
 * the episode being played: CheckingAssets waits for the data load, then picks download or the
 * local package by episode number. Both ways end by storing the package in BuildUpManager and
 * showing the button, and when retryCount is above 0 they press start themselves. A failed
 * download goes to the retry ladder, which is given both routines to call.
 */
#include "core/SceneTitle.h"

#include "core/BundleRetryLadder.h"

#include <cmath>

#include "buildup/BuildUpManager.h"
#include "core/BuildNumber.h"
#include "core/GameDataLoadManager.h"
#include "core/GlobalSetting.h"
#include "core/IRVManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/SceneFirstLoad.h"
#include "core/ServerDataTable.h"
#include "engine/Sound.h"
#include "engine/World.h"
#include "engine/packages/ContentPackage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

using QelBuildUp::BuildUpManager;

void SceneTitle::OnStarted() {
    if (auto* o = ObjButtonTestUpdateReady.Get()) o->SetActive(false);
    if (auto* t = TextVersion.Get())
        t->text = "Ver : " + GlobalSetting::ConfigData.AppVersion + "-" + BuildNumber::GetBuildVersion() +
                  "." + BuildNumber::GetGitLashHash();
    ShowStartButton(true);
    auto* store = PlayerDataManager::Instance();
    // A forced update ends the start here: no data load, music or coin panel follows, even when
    // the popup could not be created.
    if (store && store->IsForceUpdate) {
        if (Popup* p = PopupManager::Instance()->Create(PopupType::PopupForceUpdate)) p->BaseOpen();
        return;
    }
    if (auto* loader = GameDataLoadManager::Instance()) loader->StartLoadData();
    if (auto* sound = GetWorld().GetService<engine::ISoundPlayer>()) sound->PlayMusic("Lobby_1");
    if (auto* ui = UIManager::Instance())
        if (auto* panel = ui->ObjCoinCurrencyPanel.Get()) panel->SetActive(true);
    if (auto* t = TextInfo.Get()) t->GetGameObject()->SetActive(false);
}

void SceneTitle::OnPressGameStart() {
    SoundSFX::Play(SFXIndex::ButtonClick);
    auto& world = GetWorld();
    SceneFirstLoad::CheckDailyLogin(world);
    if (auto* ui = UIManager::Instance()) ui->HideLoading();
    auto* scenes = SceneControlManager::Instance();
    // Read before LoadScene is called, so the test sees the scene being left; the events go out
    // only when that is the title.
    if (scenes->CurrentSceneType == SceneType::Title) SceneFirstLoad::SendSessionEvents(world);
    PlayerDataManager::SetSessionStartDateTimeString();
    scenes->LoadScene(SceneType::Lobby, SceneChangeEffect::Color, engine::Color(0, 0, 0, 0), nullptr);
}

void SceneTitle::ShowStartButton(bool show) {
    if (auto* b = GameStartButton.Get()) b->GetGameObject()->SetActive(show);
}

void SceneTitle::SetInfo(const std::string& text) {
    if (auto* t = TextInfo.Get()) {
        t->GetGameObject()->SetActive(true);
        t->text = text;
    }
}

engine::Routine SceneTitle::CheckingAssets() {
    SetInfo("Checking Data");
    co_await engine::NextFrame{};
    auto* net = IRVManager::Instance();
    if (net && net->CurrentNetStatus() != engine::ReachabilityStatus::Offline) {
        double waited = 0;
        // Counts scaled frame time and gives up after kOnlineWaitSeconds; offline, or with no
        // network manager, there is no wait at all.
        while (!GameDataLoadManager::IsDone && waited < SceneFirstLoad::kOnlineWaitSeconds) {
            co_await engine::NextFrame{};
            waited += GetWorld().GetTime().deltaTime;
        }
    }
    BuildUpManager::SetUpBundleManager();
    // With MAX_LOCAL_EPISODE at 3, episode 3 loads from the local package and episode 4 is
    // downloaded.
    if (PlayerDataManager::Instance()->PlayingEpisodeNo > ServerDataTable::MAX_LOCAL_EPISODE)
        co_await downloadAssetBundle();
    else
        co_await loadStreamingAssetBundle();
}

engine::Routine SceneTitle::downloadAssetBundle() {
    auto* store = PlayerDataManager::Instance();
    // A reference, so a manager that SetUpBundleManager stores in Abm is the one waited for and
    // asked below.
    auto& abm = BuildUpManager::Abm;
    if (retryCount > 0 && (!abm || !abm->IsInitialised())) BuildUpManager::SetUpBundleManager();
    double waited = 0;
    while (abm && !abm->IsInitialised() && waited < SceneFirstLoad::BundleManagerInitTimeoutSeconds) {
        co_await engine::NextFrame{};
        waited += GetWorld().GetTime().unscaledDeltaTime;
    }
    std::shared_ptr<engine::ContentPackage> package;
    if (abm && abm->IsInitialised()) {
        auto request = abm->Request(BuildUpManager::GetEpisodeBundleName(store->PlayingEpisodeNo));
        while (request && !request->IsDone()) {
            // Truncated, not rounded: a progress of 0.999 shows 99%, so 100% appears only at full
            // progress.
            SetInfo("Downloading data : " +
                    std::to_string(static_cast<int>(std::trunc(request->Progress() * 100))) + "%");
            co_await engine::NextFrame{};
        }
        if (request) package = request->Package();
    }
    if (package) {
        BuildUpManager::cachedAssetbundle = package;
        ShowStartButton(true);
        if (retryCount > 0) OnPressGameStart();
        co_return;
    }
    // Reached when the manager did not initialise in time, no request was made or the request
    // ended without a package.
    SceneFirstLoad::SendAppEvent(SceneFirstLoad::BootEvent::FailedLoadAssetBundle, store->PlayingEpisodeNo,
                                 retryCount);
    co_await RunBundleRetryLadder(
        this, retryCount, [this] { return downloadAssetBundle(); },
        [this] { return loadStreamingAssetBundle(); });
}

engine::Routine SceneTitle::loadStreamingAssetBundle() {
    auto package = BuildUpManager::LoadLocalEpisodeBundle(PlayerDataManager::Instance()->PlayingEpisodeNo);
    co_await engine::NextFrame{};
    BuildUpManager::cachedAssetbundle = package;
    ShowStartButton(true);
    if (retryCount > 0) OnPressGameStart();
}
