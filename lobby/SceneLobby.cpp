/*
 * Runs the lobby screen from arrival to the next button press. StartCommon prepares level,
 * widgets, build-up manager and build listener; OnSceneShow then loads the playing episode and
 * starts CoroutineRewardCoin, which ends in CompleteReward directly or through the reward popup's
 * close event. Input is gated by isAbleClick: it is off from the show until CompleteReward, and
 * again from a build selection until CheckEpisodeComplete finishes. Build events arrive through
 * one listener on the build-up manager and slide the widgets, refresh the alerts or continue the
 * task flow. Progress marks live in preferences under keys made by EpisodeKey.
 */
#include "lobby/SceneLobby.h"

#include <utility>

#include "buildup/BuildUpManager.h"
#include "buildup/PopupEpisodeList.h"
#include "buildup/UIIconSelectMenu.h"
#include "core/GameDataLoadManager.h"
#include "core/GlobalSetting.h"
#include "core/LocalizingStringManager.h"
#include "core/PacketDataTables.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Sound.h"
#include "engine/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "liveops/AppEventTempBox.h"
#include "liveops/CommonServerDataTable.h"
#include "liveops/CommonUserLocalData.h"
#include "liveops/ServerDailyMission.h"
#include "liveops/UserLocalDailyMission.h"
#include "lobby/PopupSetting.h"
#include "lobby/ScrollManager.h"
#include "lobby/UIBottomMenu.h"
#include "puzzle/PopupGameStart.h"
#include "puzzle/SpecManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/PopupTextLabel.h"
#include "ui/UIManager.h"
#include "ui/UpdateCoin.h"
#include "ui/UpdateSoftCoin.h"

using engine::Ref;
using engine::Routine;

namespace {

PopupManager* Popups() {
    return PopupManager::Instance();
}

// Gives null when the player, its local data or the record itself is absent, so callers test one
// pointer instead of the whole chain.
UserLocalDailyMission* DailyMissionRecord() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    return player && player->commonUserLocalData
               ? player->commonUserLocalData->GetData<UserLocalDailyMission>()
               : nullptr;
}

ServerDailyMission* DailyMissionServer() {
    ServerDataTable* table = ServerDataTable::Instance();
    return table && table->eventServerDataList ? table->eventServerDataList->GetData<ServerDailyMission>()
                                               : nullptr;
}

// Looks at the waiting popups as well as the opened ones, because a dialog still in the queue has
// to hold up CoroutineRewardCoin just like one already on screen.
bool IntroDialogOpen() {
    PopupManager* popups = Popups();
    for (const auto& p : popups->listOpenedPopupObject)
        if (p && p->popupType == PopupType::PopupEpisodeDialog) return true;
    for (const auto& waiting : popups->waitingPopups)
        if (waiting.Type == PopupType::PopupEpisodeDialog) return true;
    return false;
}

void Show(const Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

void RestartAnimation(engine::GameObject* go) {
    if (!go) return;
    if (auto* anim = go->GetComponent<engine::TweenAnimation>()) anim->Restart();
}

// Rewinds rather than pauses, so the object goes back to its starting pose instead of freezing
// halfway through the animation.
void StopAnimation(engine::GameObject* go) {
    if (!go) return;
    if (auto* anim = go->GetComponent<engine::TweenAnimation>()) anim->Rewind();
}

}  // namespace

engine::Camera* SceneLobby::LobbyCamera() const {
    return currentCamera.Get();
}

engine::Transform* SceneLobby::GetTrDailyMission() const {
    return trDailyMission.Get();
}

// The key follows PlayingEpisodeNo at the moment of the call, so a key must not be kept across an
// episode change. The suffixes used here are "-End", which reads 1 once the episode is closed, and
// "-TaskProgress", which reads -1 when nothing is stored. Without a player the key is that of
// episode 1.
std::string SceneLobby::EpisodeKey(const char* suffix) {
    auto* player = PlayerDataManager::Instance();
    return QelBuildUp::BuildUpManager::GetEpisodeFormatStringName(player ? player->PlayingEpisodeNo : 1) +
           suffix;
}

// ---- start

void SceneLobby::Start() {
    StartCommon(true);
}

// With full false, the clamp to SpecManager's highest level, the hiding of missionCommingSoon and
// the closing of the variant chooser are left out; everything else runs for both kinds of root.
void SceneLobby::StartCommon(bool full) {
    auto* player = PlayerDataManager::Instance();
    auto* ui = UIManager::Instance();
    engine::World& world = GetWorld();
    // A highest level of 0 is taken as no limit, otherwise the level would drop to 0. With a
    // highest level of 500, a player on 501 is put back to 500; this step does not save the
    // change, unlike the MAX_LEVEL clamp further down.
    if (full && player->CurrentLevelNo > SpecManager::MaxLevel() && SpecManager::MaxLevel() > 0)
        player->CurrentLevelNo = SpecManager::MaxLevel();
    ui->Refresh();
    Show(missionItem, false);
    if (full) Show(missionCommingSoon, false);
    CheckEvent();
    if (firstLobby) GameDataLoadManager::Instance()->StartLoadData();
    if (engine::GameObject* panel = ui->ObjCoinCurrencyPanel.Get()) panel->SetActive(true);
    StartRoutine(CheckLobbyIconTime());
    if (auto* sound = world.GetService<engine::ISoundPlayer>()) sound->PlayMusic("Lobby_1");
    if (player->CurrentLevelNo > ServerDataTable::MAX_LEVEL) {
        player->CurrentLevelNo = ServerDataTable::MAX_LEVEL;
        player->SaveCurrentLevel();
    }
    // The resting places must be recorded before any slide starts: SlideOut and SlideBack both
    // compute from origionPos, so a position taken in mid-slide would become the widget's new
    // home.
    for (auto& item : listPosition)
        if (engine::Transform* t = item.tr.Get()) item.origionPos = t->LocalPosition();
    // The manager outlives the lobby, so each start hands it this lobby's cameras, play button and
    // canvas again; it would otherwise keep the references of the previous one.
    auto* buildUp = QelBuildUp::BuildUpManager::Instance();
    buildUp->EpisodeCamera = episodeCamera;
    buildUp->UICamera = currentCamera;
    buildUp->ButtonPlayGame = objLevel;
    if (engine::Camera* cam = currentCamera.Get())
        if (engine::GameObject* canvas = cam->GetGameObject()->Parent()) buildUp->LobbyCanvas = canvas;
    AddToBuildUpEvent();
    // The icon columns make room for the daily-mission widget when it shows; nothing assigns the
    // records yet, so they keep their scene inset.
    const bool missionShown = lMission && sMission && (sMission->IsEventSleepTime() || lMission->IsEventOn);
    for (auto& group : {vlGroup, vRGroup})
        if (engine::VerticalLayoutGroup* g = group.Get())
            g->padding.top = static_cast<float>(missionShown ? EVENT_VERTICAL_LEFT_ICON_POSITION_Y
                                                             : DEFALUT_VERTICAL_LEFT_ICON_POSITION_Y);
    if (full) CheckSelectIcon(false);
}

// ---- show

Routine SceneLobby::OnSceneShow() {
    // Buttons stay dead through loading and the coin flight; CompleteReward turns them on again.
    isAbleClick = false;
    co_await engine::NextFrame{};
    UIManager::Instance()->SetCoinCurrencyMenuLayer(false);
    co_await engine::NextFrame{};
    auto* player = PlayerDataManager::Instance();
    player->LoadIsDailyADPlayabled();
    player->LoadLastDailyBonusDate();
    // The icon callbacks hold this reference and test it before use, since a tap may be delivered
    // when the lobby is no longer there.
    Ref<SceneLobby> self(this);
    iconListeners_.clear();
    for (auto& ref : icons)
        if (Qel::BaseLobbyIcon* icon = ref.Get())
            iconListeners_.push_back(icon->OnClick.Add([self](Qel::BaseLobbyIcon::eLobbyIconType type) {
                if (self) self->OnPressIcon(type);
            }));
    StartRoutine(IconTick());
    // The playing episode's room: shown from the kept package, else its package is loaded again first.
    auto* buildUp = QelBuildUp::BuildUpManager::Instance();
    if (!QelBuildUp::BuildUpManager::cachedAssetbundle) {
        engine::RoutineHandle reload =
            buildUp->StartRoutine(buildUp->ReloadEpisodeBundle(player->PlayingEpisodeNo));
        // Bounded like the boot's wait for the bundle manager, so the lobby never stays behind the curtain.
        double until = GetWorld().GetTime().unscaledTime + kEpisodeLoadTimeoutSeconds;
        co_await engine::WaitUntil([reload, until, this] {
            return !reload.IsRunning() || GetWorld().GetTime().unscaledTime > until;
        });
    } else {
        buildUp->LoadEpisodeDataFromAssetBundle(player->PlayingEpisodeNo,
                                                QelBuildUp::BuildUpManager::cachedAssetbundle);
    }
    // Started on its own instead of awaited, so the scene show can finish while the coins are
    // still flying.
    StartRoutine(CoroutineRewardCoin());
}

void SceneLobby::OnSceneHideStart() {
    UIManager::Instance()->HideCoinCurrencyMenuLayer(false);
}

// ---- the clear reward flies in

void SceneLobby::DrawNextLevel() {
    // The label is optional, and a lobby without it skips the text. The result is the localized
    // word, a space and the number, for instance the word followed by 12 for level 12.
    engine::Text* label = txtLevel.Get();
    if (!label) return;
    auto* texts = LocalizingStringManager::Instance();
    texts->SetFont(PopupTextLabel(label));
    label->text = texts->GetLangValue("POPUP_GAME_START_LEVEL") + " " +
                  std::to_string(PlayerDataManager::Instance()->CurrentLevelNo);
}

// Switches the event system off for the whole reward sequence, so every way out has to switch it
// on again; both branches at the end do. An early return added in between would leave the screen
// without input.
Routine SceneLobby::CoroutineRewardCoin() {
    DrawNextLevel();
    UIManager* ui = UIManager::Instance();
    ui->DisableEventSystem();
    co_await engine::WaitSeconds(1);
    if (firstLobby) {
        // The introduction dialog opens while the episode is put on screen, before this; waiting on the
        // flag alone would never end for an episode shown without one.
        auto* buildUp = QelBuildUp::BuildUpManager::Instance();
        while (buildUp->IsFirstDialogIng && IntroDialogOpen()) co_await engine::WaitSeconds(0.1);
        co_await engine::WaitSeconds(0.3);
    }
    auto* player = PlayerDataManager::Instance();
    // The coins of the last clear are still held back from the display here. With 0 held, the
    // flight and the release below are skipped and the routine goes straight to the episode check.
    int held = player->RewardGameCLearSoftCoin();
    if (held > 0) {
        if (!ui->abTestTypeA) co_await engine::WaitSeconds(0.3);
        // One soft coin flies from the play button to the bar per held coin; each landing counts the
        // label on towards the balance.
        engine::Transform* from = trRewardPoint.Get();
        // The effect takes its start in viewport units, so the reward point is converted through
        // the lobby camera; without a reward point a fixed spot at half the width is used.
        engine::Vector3 source = from ? engine::WorldToViewport(currentCamera.Get(), from->Position())
                                      : engine::Vector3{0.5f, 0.2f, 0};
        ui->ShowGetCoinEffectToTargetToFinale(true, held, source, ui->TrStarPosition(),
                                              ui->canvasEffect.Get(), 1, false, nullptr, true, [held] {
                                                  // Fetched again rather than captured, because the
                                                  // callback runs later, when the UI manager or its
                                                  // counter may be gone.
                                                  UIManager* m = UIManager::Instance();
                                                  UpdateSoftCoin* counter = m ? m->updateSoftCoin() : nullptr;
                                                  if (counter)
                                                      counter->TweenTargetValueStep(
                                                          PlayerDataManager::Instance()->SoftCoin(), held, 0);
                                              });
        // Gives the coins time to fly before the hold flags fall and the held reward is released.
        // Releasing earlier would let the counters catch up with the balance before the coins
        // land.
        co_await engine::WaitSeconds(0.8);
        UIManager::holdOnUpdateSoftCoin = false;
        UIManager::holdOnUpdateCoin = false;
        player->ReleaseGameClearReward();
    }
    engine::IPreferenceStore& prefs = GetWorld().Prefs();
    // The episode reward is never lost: a finished episode without its end mark reopens it.
    if (EpisodeProgress() == 100 && prefs.GetInt(EpisodeKey("-End"), 0) != 1) {
        // Input comes back before the popup opens, since the player has to close it: its close
        // event is what calls CompleteReward. If the popup cannot be created, CompleteReward runs
        // at once, so the buttons do not stay disabled.
        ui->EnableEventSystem();
        if (Popup* reward = Popups()->Create(PopupType::PopupEpisodeCompleteReward)) {
            reward->SetCloseEvent([self = Ref<SceneLobby>(this)] {
                if (self) self->CompleteReward();
            });
            reward->BaseOpen();
        } else {
            CompleteReward();
        }
    } else {
        CompleteReward();
        ui->EnableEventSystem();
    }
}

// ---- arrival checks

void SceneLobby::CompleteReward() {
    isAbleClick = true;
    isPlayTutorial = true;
    CheckForceUpdate();
    CheckNewEpisode();
    CheckOpenPopup();
    CheckAlertTask();
    CheckEventPopup();
    if (!isPlayTutorial && !isPlayStartButtonTutorial) ChangeLockScroll(true);
    // Cleared last, because StartCommon, CheckEvent and CoroutineRewardCoin all read it earlier in
    // the same visit. Later visits skip the data load, the mission type setup and the wait for the
    // introduction dialog.
    firstLobby = false;
}

void SceneLobby::CheckForceUpdate() {
    auto* table = ServerDataTable::Instance();
    auto* player = PlayerDataManager::Instance();
    // A missing or unreadable minimum version reads 0: no update is asked for.
    int minVersion = WholeNumberOrZero(table->UPDATE_ALARM_MIN_VERSION);
    // Both comparisons are strict. With a minimum version of 120 and a minimum level of 10,
    // version 119 at level 11 gets the popup, while version 120 or level 10 does not.
    if (GlobalSetting::ConfigData.AppVersionNumber < minVersion &&
        player->CurrentLevelNo > table->UPDATE_ALARM_MIN_LEVEL)
        if (Popup* p = Popups()->Create(PopupType::PopupForceUpdate)) p->BaseOpen();
}

// The alert needs the end mark and at least one episode left to clear. The animation sits on the
// alert's parent, so a missing alert simply leaves nothing to animate. Besides the arrival checks,
// the build events 7 and 8 also lead here.
void SceneLobby::CheckNewEpisode() {
    auto* player = PlayerDataManager::Instance();
    bool ended = GetWorld().Prefs().GetInt(EpisodeKey("-End"), 0) == 1;
    engine::GameObject* alert = objNewEpisodeAlert.Get();
    engine::GameObject* parent = alert ? alert->Parent() : nullptr;
    if (ended && !player->AllClearedEpisode) {
        Show(objNewEpisodeAlert, true);
        RestartAnimation(parent);
        Show(objUnTask, false);
    } else {
        Show(objNewEpisodeAlert, false);
        Show(objUnTask, false);
        StopAnimation(parent);
    }
}

void SceneLobby::CheckOpenPopup() {
    if (Popups()->CurrentPopup || isPlayTutorial || isPlayStartButtonTutorial) return;
    ShowRatingPopup();
}

// Asks only a player who has not rated, is at least two days past the install, has cleared a level
// this session and has a rating day of 0. Setting the rating day to 1 before the popup is added
// makes the next pass stop at that test.
void SceneLobby::ShowRatingPopup() {
    auto* player = PlayerDataManager::Instance();
    if (player->GetRating() != 0) return;
    const AppEventTempBox& box = AppEventManager::m_TempBox;
    if (Utils::GetDurationDay(box.installDateTime, GetWorld().Clock().LocalNow()) < 2) return;
    if (box.sessionGameClearCount <= 0 || player->GetRatingDay() != 0) return;
    player->SetRatingDay(1);
    Popups()->Add(PopupType::PopupRating, std::make_shared<PopupDataRating>(false));
}

void SceneLobby::CheckAlertTask() {
    int taskProgress = GetWorld().Prefs().GetInt(EpisodeKey("-TaskProgress"), -1);
    auto* buildUp = QelBuildUp::BuildUpManager::Instance();
    int offered = static_cast<int>(buildUp->ListActiveData().size());
    // The mark is hidden only when no task progress is stored and no task can be run. A stored
    // progress shows it by itself, with the number of offered entries as its text, even if that is
    // 0.
    if (taskProgress == -1 && !buildUp->IsTaskDoRunAbled()) {
        Show(objAlertTask, false);
        return;
    }
    Show(objAlertTask, true);
    if (engine::Text* t = txtTaskCount.Get()) t->text = std::to_string(offered);
}

void SceneLobby::CheckEventPopup() {
    if (isPlayTutorial || isPlayStartButtonTutorial) return;
    if (!controllerFirstLobby) return;
    for (PopupType type : controllerFirstLobby->GetAlertPopup())
        Popups()->Add(type, std::make_shared<PopupDataEvent>(false));
}

void SceneLobby::CheckEvent() {
    controllerFirstLobby = std::make_unique<ControllerFirstLobby>();
    if (!firstLobby) return;
    UserLocalDailyMission* mission = DailyMissionRecord();
    ServerDailyMission* server = DailyMissionServer();
    if (mission && server && mission->IsEventOn && mission->IsFirstMission())
        mission->SetEventType(server->DailyMissionType);
}

// Moves to the following step of the same mission type: from step 3 it asks for step 4. Without
// such a row the record stays as it is; otherwise step and type come from the row and the
// collected count starts again at 0.
void SceneLobby::ChangeNextDailyMission() {
    UserLocalDailyMission* mission = DailyMissionRecord();
    ServerDailyMission* server = DailyMissionServer();
    if (!mission || !server) return;
    const PacketDataGameMission* row =
        server->GetNextMission(mission->AchievementGoalCount + 1, mission->EventType);
    if (!row) return;
    mission->SetAchievementGoalCount(row->step);
    mission->SetEventType(row->event_type);
    mission->SetCollectCount(0);
}

// Sets the temporary count to exactly what the current step needs, looking up the step itself and
// not the one after it.
void SceneLobby::CheatUpdateDailyMission() {
    UserLocalDailyMission* mission = DailyMissionRecord();
    ServerDailyMission* server = DailyMissionServer();
    if (!mission || !server) return;
    if (const PacketDataGameMission* row =
            server->GetGameMissionByIdOrNull(mission->AchievementGoalCount, mission->EventType))
        mission->SetTempCollectCount(row->needed_cnt);
}

// Swiping and the tab bar must change together, or one could still leave the page while the other
// is locked. The bar takes the opposite value, as its argument means locked.
void SceneLobby::ChangeLockScroll(bool unlocked) {
    if (engine::ScrollRect* s = scrollrect.Get()) s->SetEnabled(unlocked);
    if (UIBottomMenu* menu = bottomMenu.Get()) menu->SetLock(!unlocked);
}

// ---- buttons

void SceneLobby::OnPressPlay() {
    if (!isAbleClick) return;
    if (isPlayStartButtonTutorial) {
        ChangeLockScroll(true);
        isPlayStartButtonTutorial = false;
    }
    auto* popup = Popups()->CreateAs<PopupGameStart>(PopupType::PopupGameStart);
    if (!popup) return;
    popup->BaseOpen();
    popup->Init(PlayerDataManager::Instance()->CurrentLevelNo);
}

void SceneLobby::OnPressEpisode() {
    if (!isAbleClick) return;
    if (Popup* p = Popups()->Create(PopupType::PopupEpisodeList)) p->BaseOpen();
}

// CheckEpisodeComplete also calls this as a follow-up, and the click gate applies there too. A
// true callFlag makes closing the task page clear isPlayStartButtonTutorial.
void SceneLobby::OnPressTask(bool callFlag) {
    if (!isAbleClick) return;
    if (isPlayTutorial) {
        ChangeLockScroll(true);
        isPlayTutorial = false;
    }
    int taskProgress = GetWorld().Prefs().GetInt(EpisodeKey("-TaskProgress"), -1);
    // With the episode at 100 percent and no task progress stored there is nothing left to build,
    // so the unlock popup takes the place of the task page.
    if (taskProgress == -1 && EpisodeProgress() == 100) {
        if (Popup* p = Popups()->Create(PopupType::PopupEpisodeUnlock)) p->BaseOpen();
        return;
    }
    Popup* task = Popups()->Create(PopupType::PopupTask);
    if (!task) return;
    if (callFlag)
        task->SetCloseEvent([self = Ref<SceneLobby>(this)] {
            if (self) self->isPlayStartButtonTutorial = false;
        });
    task->BaseOpen();
}

void SceneLobby::OnPressDailyMission() {
    Popups()->Add(PopupType::PopupDailyMission);
}

void SceneLobby::OnPressIcon(Qel::BaseLobbyIcon::eLobbyIconType type) {
    if (!isAbleClick) return;
    PopupType popup = PopupType::PopupNone;
    // The starter pack is sold once: an icon tapped after the pack went off offer opens nothing.
    if (type == Qel::BaseLobbyIcon::eLobbyIconType::STARTER_PACK && PlayerDataManager::Instance() &&
        PlayerDataManager::Instance()->IsStarterPackAvailable())
        popup = PopupType::PopupStarterPack;
    if (type == Qel::BaseLobbyIcon::eLobbyIconType::DAIY_SPIN) popup = PopupType::PopupDailyBonus;
    if (popup == PopupType::PopupNone) return;
    if (Popup* p = Popups()->Create(popup)) p->BaseOpen();
}

// ---- build events

void SceneLobby::AddToBuildUpEvent() {
    // An id of 0 means not registered. The test keeps a second call from adding another listener,
    // which would run every build event twice.
    if (buildUpListener_) return;
    Ref<SceneLobby> self(this);
    buildUpListener_ = QelBuildUp::BuildUpManager::Instance()->OnDispatcherBuideUp.Add(
        [self](QelBuildUp::eBuildEventType type) {
            if (self) self->OnBuildUpEvent(static_cast<int>(type));
        });
}

void SceneLobby::RemoveBuildUpEvent() {
    if (!buildUpListener_) return;
    // The manager may already be gone at teardown; then there is no list to leave and only the id
    // is cleared.
    if (auto* buildUp = QelBuildUp::BuildUpManager::InstanceIfAny())
        buildUp->OnDispatcherBuideUp.Remove(buildUpListener_);
    buildUpListener_ = 0;
}

void SceneLobby::OnDisposed() {
    // The build-up manager outlives the lobby; its listener list should not keep every lobby ever shown.
    RemoveBuildUpEvent();
}

void SceneLobby::OnBuildUpEvent(int type) {
    switch (type) {
        case 0:  // DialogStart
        case 2:  // BuildStart
            HideTransformPosition(true);
            break;
        case 3:  // BuildSelect
            // Clicks stay off while a variant is being chosen and built. CheckEpisodeComplete,
            // started by event 4, turns them on again at its end.
            isAbleClick = false;
            selectMenuObjectId = QelBuildUp::BuildUpManager::Instance()->CurrentObjectId;
            CheckSelectIcon(true);
            break;
        case 4:  // BuildComplete
            StartRoutine(CheckEpisodeComplete());
            HideTransformPosition(false);
            break;
        case 1:  // DialogComplete
            HideTransformPosition(false);
            break;
        case 7:  // EpisodeNextAlert
        case 8:  // EpisodeNext
            CheckNewEpisode();
            break;
        case 9:  // TaskUpdate
            CheckAlertTask();
            break;
        default:
            break;
    }
}

void SceneLobby::CheckSelectIcon(bool show) {
    QelBuildUp::UIIconSelectMenu* menu = selectMenu.Get();
    if (!menu) return;
    if (show)
        menu->ShowMenu(QelBuildUp::BuildUpManager::Instance()->CurrentObjectId);
    else
        menu->HideMenu();
}

void SceneLobby::HideTransformPosition(bool hide) {
    UIManager* ui = UIManager::Instance();
    for (auto& item : listPosition) {
        if (hide)
            SlideOut(item);
        else
            SlideBack(item);
    }
    if (hide)
        ui->HideCoinCurrencyMenuLayer(true);
    else
        ui->SetCoinCurrencyMenuLayer(false);
}

// The target is measured from the resting place, not from where the widget is now, so repeated
// hides do not push it further away. A Top widget resting at y 100 goes to y 700, a Left one at x
// -300 to x -900.
void SceneLobby::SlideOut(TransformPositionItem& item) {
    engine::Transform* t = item.tr.Get();
    if (!t) return;
    // A build can end while the widgets are still moving out, so the running tween is dropped
    // first; two tweens on one transform would pull it in different directions.
    engine::Tweens::Kill(t);
    engine::Vector3 to = item.origionPos;
    switch (item.tpos) {
        case eLobbyTransformPosition::Top:
            to.y += kSlideDistance;
            break;
        case eLobbyTransformPosition::Left:
            to.x -= kSlideDistance;
            break;
        case eLobbyTransformPosition::Right:
            to.x += kSlideDistance;
            break;
        case eLobbyTransformPosition::Bottom:
            to.y -= kSlideDistance;
            break;
    }
    engine::Tweens::LocalMove(t, to, kSlideOutSeconds).SetEase(engine::Ease::InQuad);
}

void SceneLobby::SlideBack(TransformPositionItem& item) {
    engine::Transform* t = item.tr.Get();
    if (!t) return;
    engine::Tweens::Kill(t);
    engine::Tweens::LocalMove(t, item.origionPos, kSlideBackSeconds).SetEase(engine::Ease::OutQuad);
}

int SceneLobby::EpisodeProgress() const {
    return QelBuildUp::BuildUpManager::Instance()->GetEpisodeProgress();
}

// Carries on after a finished build, once the object's dialog, if it has one, is over. Below 100
// percent the task page opens again; at 100 percent the home is replayed, the finale popup opens
// and closing it leads to OnPressTask. The callbacks copy self because they can run long after
// this routine has ended.
Routine SceneLobby::CheckEpisodeComplete() {
    int objectId = GetWorld().Prefs().GetInt(EpisodeKey("-TaskProgress"), -1);
    Ref<SceneLobby> self(this);
    if (EpisodeProgress() < 100) {
        co_await engine::WaitSeconds(0.6);
        CheckDialog(
            objectId,
            [self] {
                if (!self) return;
                // This delay has to stay longer than the 0.2 seconds at the routine's end. Without
                // a dialog the callback runs at once, isAbleClick returns after 0.2 seconds and
                // OnPressTask is called at 0.5; called any sooner than the flag, it would return
                // without opening the page.
                engine::Tweens::DelayedCall(0.5f, [self] {
                    if (self) self->OnPressTask(true);
                });
            },
            false);
    } else {
        CheckDialog(
            objectId,
            [self] {
                if (!self) return;
                // The finished home is replayed first; the finale opens at the replay's end.
                QelBuildUp::BuildUpManager::Instance()->LookCurrentEpisode([self] {
                    if (!self) return;
                    if (Popup* p = Popups()->Create(PopupType::PopupEpisodeComplete)) {
                        p->SetCloseEvent([self] {
                            if (self) self->OnPressTask(false);
                        });
                        p->BaseOpen();
                    }
                });
            },
            true);
    }
    co_await engine::WaitSeconds(0.2);
    isAbleClick = true;
}

// Despite its name, hide only decides whether TaskUpdate is sent when a dialog opens. That event
// comes back through OnBuildUpEvent and refreshes the task alert while the dialog is showing. The
// callback is run here only when no dialog took it over, so it is not called twice.
void SceneLobby::CheckDialog(int objectId, std::function<void()> callback, bool hide) {
    auto* buildUp = QelBuildUp::BuildUpManager::Instance();
    if (buildUp->CheckAndOpenDialog(objectId, callback)) {
        if (!hide) buildUp->Dispatcher(QelBuildUp::eBuildEventType::TaskUpdate);
        return;
    }
    if (callback) callback();
}

// ---- idle pulse and icon tick

Routine SceneLobby::CheckLobbyIconTime() {
    co_await engine::NextFrame{};
    while (true) {
        co_await engine::WaitSeconds(0.1);
        noPointDownTime += 0.1f;
        if (!isPressEmphasis && noPointDownTime > limitPointDownTime) {
            isPressEmphasis = true;
            RestartAnimation(objLevel.Get());
        }
    }
}

Routine SceneLobby::IconTick() {
    co_await engine::NextFrame{};
    while (true) {
        // Each reference is resolved anew on every pass, so an icon that has gone is skipped.
        for (auto& ref : icons)
            if (Qel::BaseLobbyIcon* icon = ref.Get()) icon->Tick();
        co_await engine::WaitSeconds(0.5);
    }
}

// ---- pager and tab bar

void SceneLobby::AddToEvent() {
    Ref<SceneLobby> self(this);
    if (ScrollManager* s = scManager.Get())
        scrollListener_ = s->OnChangeScrollIndex.Add([self](int page) {
            if (self) self->OnChangeScrollIndex(page);
        });
    if (UIBottomMenu* b = bottomMenu.Get())
        bottomListener_ = b->DispatchEvent.Add([self](int tab) {
            if (self) self->OnChangeBottom(tab);
        });
}

void SceneLobby::RemoveToEvent() {
    if (ScrollManager* s = scManager.Get()) s->OnChangeScrollIndex.Remove(scrollListener_);
    scrollListener_ = 0;
}

void SceneLobby::OnChangeScrollIndex(int page) {
    engine::ScrollRect* view = scrollrect.Get();
    // While the scroll view is disabled by ChangeLockScroll, a page change is ignored as a whole:
    // neither the tab bar nor bottomNaviId moves. A missing view does not block it.
    if (view && !view->Enabled()) return;
    UIManager* ui = UIManager::Instance();
    if (UIBottomMenu* menu = bottomMenu.Get()) menu->ChangeOutPressBottom(page);
    bottomNaviId = page;
    // The tab is held as a plain Popup, so the cast yields null for a missing tab or another type,
    // and the episode steps are then skipped. The position is updated on every page change, the
    // full refresh only on page 0.
    auto* episodes = dynamic_cast<QelBuildUp::PopupEpisodeList*>(tabEpisode.Get());
    if (episodes) episodes->UpdatePosition();
    switch (page) {
        case 0:
            if (episodes) episodes->OnRefresh();
            ui->HideCoinCurrencyMenuLayer(true);
            break;
        // Page 2, the starting value of bottomNaviId, is the one page that keeps the currency bar;
        // all others hide it.
        case 2:
            ui->SetCoinCurrencyMenuLayer(false);
            break;
        case 4:
            if (PopupSetting* s = tabSetting.Get()) s->OnRefresh();
            ui->HideCoinCurrencyMenuLayer(true);
            break;
        default:
            ui->HideCoinCurrencyMenuLayer(true);
            break;
    }
}

// Only passes the tab on to the pager. The work tied to a page belongs in OnChangeScrollIndex, so
// that swipes and tab presses are treated alike.
void SceneLobby::OnChangeBottom(int tab) {
    if (ScrollManager* s = scManager.Get()) s->ChangePanel(tab);
}

// ---- unconnected helpers

void SceneLobby::StartCollectEvent() {
    Show(objDailyMissionBlocker, true);
    UIManager::Instance()->SetCoinCurrencyMenuLayer(0);
}

void SceneLobby::EndCollectEvent() {
    Show(objDailyMissionBlocker, false);
    UIManager::Instance()->SetCoinCurrencyMenuLayer(false);
}

void SceneLobby::SyncCoinEffect() {
    if (UpdateCoin* coin = UIManager::Instance()->updateCoin())
        coin->TweenTargetValue(PlayerDataManager::Instance()->Coin(), 0.4f, 0);
}

// Plants a clear reward and runs the normal arrival routine, so the coin flight, the episode check
// and CompleteReward all take place as after a real level.
void SceneLobby::CheatUpdateCoin() {
    PlayerDataManager::Instance()->SetGameClearReward(99, 1);
    StartRoutine(CoroutineRewardCoin());
}
