/*
 * Drives the boot from the first scene to the request for the Lobby. OnStarted subscribes to the
 * player store's load event; its handler starts the game data load and makes the two join steps
 * that lead to NextSceneLoad. A routine then settles the episode number, sets up the bundle
 * manager and gets the episode's package by download or from local files. Either path ends in
 * CheckNextScene, which reports login and session and asks for the scene change. A failed download
 * goes to the retry ladder, which is handed both paths.
 */
#include "core/SceneFirstLoad.h"

#include "core/BundleRetryLadder.h"

#include <cmath>

#include "buildup/BuildUpManager.h"
#include "core/GameDataLoadManager.h"
#include "core/GlobalSetting.h"
#include "core/IRVManager.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/packages/ContentPackage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventCommonParameters.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

using QelBuildUp::BuildUpManager;

namespace {

// Whole units since a reading, truncated toward zero.
long long WholeMinutesSince(const engine::DateTime& now, const engine::DateTime& then) {
    // Truncation makes a reading 30 seconds in the future count as 0 minutes, not -1, so
    // ChooseSessionStart does not treat it as a clock that ran backwards.
    return static_cast<long long>(std::trunc(now.SecondsSince(then) / 60.0));
}
int WholeHoursSince(const engine::DateTime& now, const engine::DateTime& then) {
    return static_cast<int>(std::trunc(now.SecondsSince(then) / 3600.0));
}

std::optional<engine::DateTime> ParseSessionText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return engine::DateTime::Parse(text);
}

}  // namespace

// The end text decides whenever it can be read; the start text is only a substitute. With a limit
// of 10 minutes, an end 9 minutes ago gives no event, one 25 minutes ago gives a duration of 0
// hours, and one 130 minutes ago gives 2. Negative durations mark cases without a measured gap: -1
// for a first install, -100 when neither text can be read, -101 for an end in the future.
std::optional<SceneFirstLoad::SessionStart> SceneFirstLoad::ChooseSessionStart(
    bool isFirstAppInstall, const std::string& endText, const std::string& startText,
    const engine::DateTime& localNow, int sessionTimeMinute) {
    if (isFirstAppInstall) return SessionStart{-1, SessionStartedAs::First_Launch};
    // A text that does not read as a date counts as absent rather than stopping the boot.
    auto end = ParseSessionText(endText);
    if (!end) {
        auto start = ParseSessionText(startText);
        if (!start) return SessionStart{-100, SessionStartedAs::Relaunched};
        // A start in the future gets no code of its own: its negative minutes stay below a
        // positive limit, so no event results.
        if (WholeMinutesSince(localNow, *start) >= sessionTimeMinute)
            return SessionStart{WholeHoursSince(localNow, *start), SessionStartedAs::Relaunched};
        return std::nullopt;
    }
    long long minutes = WholeMinutesSince(localNow, *end);
    // The stored end lies at least one whole minute ahead of the local clock, as can happen after
    // the clock is set back.
    if (minutes < 0) return SessionStart{-101, SessionStartedAs::Relaunched};
    if (minutes >= sessionTimeMinute)
        return SessionStart{WholeHoursSince(localNow, *end), SessionStartedAs::Relaunched};
    return std::nullopt;
}

void SceneFirstLoad::OnStarted() {
    // Must match the JoinStep calls the boot really makes, one in WaitNetworkRegister and one in
    // CheckAbTestVersion. With a higher total, NextSceneLoad would not be reached.
    totalNetworkCnt = 2;
    currentNetworkCnt = 0;
    auto& world = GetWorld();
    world.GetTime().targetFrameRate = GlobalSetting::FPS;
    GlobalSetting::LoadConfigData();

    auto* scenes = SceneControlManager::Instance();
    // LoadScene takes these as the outgoing scene, and CheckNextScene sends the session events
    // only while the type is FirstLoad.
    scenes->CurrentScene = this;
    scenes->CurrentSceneType = SceneType::FirstLoad;

    if (auto* ui = UIManager::Instance()) ui->HideCoinCurrencyMenuLayer(true);

    if (auto* store = PlayerDataManager::Instance()) {
        // The store is remembered so that Unsubscribe removes the handler from the same object
        // that it was added to.
        subscribedStore_ = store;
        subscription_ = store->OnStartLoadComplete.Add([this] { OnPlayerDataLoadComplete(); });
    }
}

void SceneFirstLoad::OnDisposed() {
    // The handler captures this root, so it must be removed before the root goes away.
    Unsubscribe();
}

// Called both when the boot moves on and on disposal; the cleared reference makes the second call
// do nothing.
void SceneFirstLoad::Unsubscribe() {
    if (auto* store = subscribedStore_.Get()) store->OnStartLoadComplete.Remove(subscription_);
    subscribedStore_.Reset();
    subscription_ = 0;
}

void SceneFirstLoad::OnPlayerDataLoadComplete() {
    if (auto* texts = LocalizingStringManager::Instance()) {
        LocalizingLabel label;
        // The setters capture a Ref and check it on each call, so a call made after the text
        // object is gone has no effect.
        engine::Ref<engine::Text> text = txtDownload;
        label.setText = [text](const std::string& s) {
            if (auto* t = text.Get()) t->text = s;
        };
        label.setFont = [text](const std::string& f) {
            if (auto* t = text.Get()) t->font = f;
        };
        texts->SetLangValue(label, "TITLE_LOADING_DOWNLOAD", LocalizingConvertType::None);
    }
    if (auto* loader = GameDataLoadManager::Instance()) loader->StartLoadData();
    WaitNetworkRegister();
}

// Waits for nothing: both join steps happen within this call, so NextSceneLoad is reached before
// it returns.
void SceneFirstLoad::WaitNetworkRegister() {
    SetUserBlockOption();
    JoinStep();
    CheckAbTestVersion();
    Unsubscribe();
}

void SceneFirstLoad::CheckAbTestVersion() {
    // Forced, so a user type already in the store is replaced too.
    SetUserBoardType("a", true);
    JoinStep();
}

void SceneFirstLoad::SetUserBoardType(const std::string& value, bool isForce) {
    auto* store = PlayerDataManager::Instance();
    if (store && (store->UserType.empty() || isForce)) store->SetUserType(value);
}

// Runs twice during the boot; it only sets the same flags to true, so the repeat changes nothing.
void SceneFirstLoad::SetUserBlockOption() {
    if (auto* table = ServerDataTable::Instance()) {
        table->Is2x2UsedAbled = true;
        table->IsEmptySpaceSwapAbled = true;
        table->IsSpecialUlvoColorAbled = true;
    }
}

void SceneFirstLoad::JoinStep() {
    ++currentNetworkCnt;
    // Equality lets the next stage start just once: the count goes 0, 1, 2 and starts it at 2,
    // while a later step would go past the total.
    if (currentNetworkCnt == totalNetworkCnt) NextSceneLoad();
}

void SceneFirstLoad::NextSceneLoad() {
    SetUserBlockOption();
    StartRoutine(CheckingAssets());
}

engine::Routine SceneFirstLoad::CheckingAssets() {
    co_await engine::NextFrame{};
    auto* store = PlayerDataManager::Instance();
    auto* net = IRVManager::Instance();
    bool online = net && net->CurrentNetStatus() != engine::ReachabilityStatus::Offline;
    if (online && store->AllClearedEpisode) {
        // The table refresh would end this wait; nothing starts it in this build.
        double waited = 0;
        while (!GameDataLoadManager::IsDone && waited < kOnlineWaitSeconds) {
            co_await engine::NextFrame{};
            waited += GetWorld().GetTime().deltaTime;
        }
    }

    // A player who had cleared everything moves on by one episode once the maximum is higher.
    // Cleared at 50 with a maximum of 60, the player gets 51 as both current and playing episode.
    // This must come before the package choice below, which depends on PlayingEpisodeNo.
    if (store->AllClearedEpisode && store->CurrentEpisodeNo < ServerDataTable::MAX_EPISODE) {
        store->AllClearedEpisode = false;
        store->CurrentEpisodeNo += 1;
        store->PlayingEpisodeNo = store->CurrentEpisodeNo;
        store->SaveCurrentEpisodeNo();
    }

    BuildUpManager::SetUpBundleManager();

    if (store->PlayingEpisodeNo > ServerDataTable::MAX_LOCAL_EPISODE) {
        co_await downloadAssetBundle();
        co_await engine::NextFrame{};
    } else {
        co_await loadStreamingAssetBundle();
    }
}

engine::Routine SceneFirstLoad::downloadAssetBundle() {
    auto* store = PlayerDataManager::Instance();
    // A reference, not a copy, so that a manager put in place by the set-up call below is the one
    // waited for and used.
    auto& abm = BuildUpManager::Abm;
    // The first attempt relies on the set-up done in CheckingAssets; a retry repeats it only when
    // the manager is absent or not initialised.
    if (retryCount > 0 && (!abm || !abm->IsInitialised())) BuildUpManager::SetUpBundleManager();

    // Bounded, so that a manager whose initialisation never completes reaches the retry ladder.
    double waited = 0;
    while (abm && !abm->IsInitialised() && waited < BundleManagerInitTimeoutSeconds) {
        co_await engine::NextFrame{};
        waited += GetWorld().GetTime().unscaledDeltaTime;
    }

    std::shared_ptr<engine::ContentPackage> package;
    if (abm && abm->IsInitialised()) {
        // A null request and a finished one without a package both leave package empty, and so
        // take the same failure path as a manager that timed out.
        std::shared_ptr<QelBuildUp::IBundleRequest> request =
            abm->Request(BuildUpManager::GetEpisodeBundleName(store->PlayingEpisodeNo));
        while (request && !request->IsDone()) co_await engine::NextFrame{};
        if (request) package = request->Package();
    } else {
        engine::Log::Warning("Bundle manager did not initialise in time");
    }

    if (package) {
        BuildUpManager::cachedAssetbundle = package;
        CheckNextScene();
        co_return;
    }

    SendAppEvent(BootEvent::FailedLoadAssetBundle, store->PlayingEpisodeNo, retryCount);
    co_await RunBundleRetryLadder(
        this, retryCount, [this] { return downloadAssetBundle(); },
        [this] { return loadStreamingAssetBundle(); });
}

engine::Routine SceneFirstLoad::loadStreamingAssetBundle() {
    auto* store = PlayerDataManager::Instance();
    auto package = BuildUpManager::LoadLocalEpisodeBundle(store->PlayingEpisodeNo);
    // The file load completes on a later frame.
    co_await engine::NextFrame{};
    BuildUpManager::cachedAssetbundle = package;
    CheckNextScene();
}

void SceneFirstLoad::CheckDailyLogin(engine::World& world) {
    auto& prefs = world.Prefs();
    engine::DateTime now = world.Clock().LocalNow();
    int lastLogin = prefs.GetInt(KEY_LAST_LOGIN_TIME, 0);
    // A stored 0, also the default for a missing key, means no earlier login, so the first run
    // sends no daily status. The comparison must come before the new time is stored, or today
    // would be compared with itself.
    if (lastLogin > 0 && AppEventCommonParameters::IsDifferentDay(Utils::UnixTimeStampToDateTime(lastLogin)))
        SendAppEvent(BootEvent::DailyPlayerStatus);
    prefs.SetInt(KEY_LAST_LOGIN_TIME, Utils::ConvertToTimestamp(now));
    prefs.Save();
}

void SceneFirstLoad::SendSessionEvents(engine::World& world) {
    auto* store = PlayerDataManager::Instance();
    auto* table = ServerDataTable::Instance();
    // Without a store this is not treated as a first install, and without a table the limit is 10
    // minutes.
    auto start = ChooseSessionStart(store && store->IsFirstAppInstall,
                                    PlayerDataManager::GetSessionEndDateTimeString(),
                                    PlayerDataManager::GetSessionStartDateTimeString(),
                                    world.Clock().LocalNow(), table ? table->SessionTimeMinute : 10);
    if (start)
        SendAppEvent(BootEvent::PlayerSessionStart, start->durationHour,
                     static_cast<int>(start->sessionStartedAs));
    SendAppEvent(BootEvent::PlayerADSource);
}

void SceneFirstLoad::CheckNextScene() {
    auto& world = GetWorld();
    CheckDailyLogin(world);
    auto* scenes = SceneControlManager::Instance();
    if (scenes->CurrentSceneType == SceneType::FirstLoad) SendSessionEvents(world);
    // Must follow SendSessionEvents, which still needs the previous session's start text.
    PlayerDataManager::SetSessionStartDateTimeString();
    world.Prefs().Save();
    MoveCharacter();
    scenes->LoadScene(SceneType::Lobby, SceneChangeEffect::FirstLoad, engine::Color(0, 0, 0, 0),
                      objLoading.Get());
}

void SceneFirstLoad::MoveCharacter() {
    auto* character = objCharacter.Get();
    if (!character) return;
    engine::Transform* t = character->GetTransform();
    engine::Vector3 to = t->Position();
    to.x -= 1;
    engine::Tweens::Move(t, to, 0.4f).SetEase(engine::Ease::InCirc);
}

// The meaning of the two numbers depends on the event: hours and a SessionStartedAs value for a
// session start, episode number and retry count for a failed download. The other two events ignore
// them.
void SceneFirstLoad::SendAppEvent(BootEvent event, int first, int second) {
    switch (event) {
        case BootEvent::DailyPlayerStatus:
            AppEventManager::SendAppEventDailyPlayerStatus();
            break;
        case BootEvent::PlayerSessionStart:
            AppEventManager::SendAppEventPlayerSessionStart(first, static_cast<SessionStartedAs>(second));
            break;
        case BootEvent::PlayerADSource:
            AppEventManager::SendAppEventPlayerADSource();
            break;
        case BootEvent::FailedLoadAssetBundle:
            AppEventManager::SendAppEventDebugFailedLoadAssetBundleAtTitleScreen(first, second);
            break;
    }
}
