/*
 * Drives the lobby in a headless world that boots the managers, switches scenes and feeds taps
 * through the input layer, then reads the result from the scene, the player data and the UI
 * manager. Tests either go through EnterLobby, which steps past the whole arrival, or load the
 * scene by hand to look at the moments before the arrival is over. Game time advances through the
 * test's own steps, so a wait has to stand before the checks that depend on it. Build events go
 * straight to the build-up manager's Dispatcher, and the lobby's widgets show the reaction. State
 * that the arrival reads, such as the stored level or an episode flag, must be set before entry.
 */
#include <gtest/gtest.h>

#include "buildup/BuildUpManager.h"
#include "core/ServerDataTable.h"
#include "engine/TextResources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/ScrollManager.h"
#include "lobby/UIBottomMenu.h"
#include "puzzle/PopupGameStart.h"
#include "puzzle/SpecManager.h"
#include "tests/lobby/LobbyTestWorld.h"
#include "ui/UpdateSoftCoin.h"

namespace vren::test {
namespace {

TEST(LobbyScene, ArrivalShowsTheLevelOpensTheButtonsAndKeepsThePagerLocked) {
    LobbyTestWorld t;
    t.player()->CurrentLevelNo = 7;
    t.scenes()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
    // Waits for the lobby object and not for the end of loading, because the closed click gate can
    // be seen only in that gap. The assertion protects the pointer used below.
    ASSERT_TRUE(t.hw.StepUntil([&] { return t.lobby() != nullptr; }));
    SceneLobby* lobby = t.lobby();
    t.hw.Step(2);
    EXPECT_FALSE(lobby->isAbleClick) << "the buttons wait for the arrival checks";
    t.hw.StepUntil([&] { return !t.scenes()->IsLoadingScene; });
    EXPECT_EQ(t.scenes()->CurrentSceneType, SceneType::Lobby);
    // The same 1.5 seconds that EnterLobby allows for the fly-in wait and the arrival checks.
    t.hw.StepSeconds(1.5);
    EXPECT_TRUE(lobby->isAbleClick);
    EXPECT_TRUE(lobby->isPlayTutorial);
    EXPECT_EQ(lobby->txtLevel->text, "Level 7");
    EXPECT_FALSE(lobby->scrollrect->Enabled());
    EXPECT_TRUE(lobby->bottomMenu->IsLock);
    // The flag is static and the test world sets it to true, so false here shows that this arrival
    // cleared it.
    EXPECT_FALSE(SceneLobby::firstLobby);
    EXPECT_EQ(t.hw.sound().CurrentMusic(), "Lobby_1");
    EXPECT_TRUE(UIManager::Instance()->IsActiveCoinCurrencyMenuLayer());
}

TEST(LobbyScene, PlayOpensTheLevelStartWhoseButtonEntersTheLevelAndTheClearComesBack) {
    LobbyTestWorld t;
    t.EnterLobby();
    t.Tap(t.InLobby("ButtonPlay"));
    t.hw.StepSeconds(1);
    ASSERT_EQ(t.TopType(), PopupType::PopupGameStart);
    t.Tap(t.InPopup("ButtonPlay"));
    // Both conditions are needed: the loading flag alone can still be false just after the tap,
    // before the switch has begun.
    t.hw.StepUntil(
        [&] { return t.scenes()->CurrentSceneType == SceneType::Game && !t.scenes()->IsLoadingScene; });
    ASSERT_EQ(t.scenes()->CurrentSceneType, SceneType::Game);
    // lobby() casts the current scene to SceneLobby, so null means that another scene has taken
    // its place.
    EXPECT_EQ(t.lobby(), nullptr);

    // A clear holds one soft coin for the fly-in and pays the stars.
    int before = t.player()->SoftCoin();
    // The held coin is not added on top of the payment: from a balance of 10, paying 2 must end
    // with 12 on the bar, the held one showing up after its flight.
    t.player()->SetGameClearReward(0, 1);
    t.player()->IncreaseSoftCoin(2);
    t.Switch(SceneType::Lobby);
    ASSERT_NE(t.lobby(), nullptr);
    // One soft coin flies from the play button to the bar for the held coin.
    bool flew = t.hw.StepUntil(
        [&] {
            // The effect canvas is checked before the search because the condition runs on steps
            // where it may not exist yet.
            UIManager* ui = UIManager::Instance();
            return ui->canvasEffect &&
                   ui->canvasEffect->GetGameObject()->FindDescendant(ui->PrefabGetSoftCoinEffect2) != nullptr;
        },
        200);
    EXPECT_TRUE(flew);
    t.hw.StepSeconds(2.5);
    EXPECT_EQ(t.player()->RewardGameCLearSoftCoin(), 0) << "released after the fly-in";
    EXPECT_EQ(UIManager::Instance()->updateSoftCoin()->text->text, std::to_string(before + 2));
}

TEST(LobbyScene, PlayDoesNothingWhileTheClickGateIsClosed) {
    LobbyTestWorld t;
    t.scenes()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
    ASSERT_TRUE(t.hw.StepUntil([&] { return t.lobby() != nullptr; }));
    t.hw.Step(2);
    // Calls the handler directly, so the refusal has to come from the click gate and not from a
    // tap that missed the button.
    t.lobby()->OnPressPlay();
    t.hw.Step();
    EXPECT_EQ(t.TopType(), PopupType::PopupNone);
}

// A stored level past the last row shows as the last level without being stored; past MAX_LEVEL it is
// stored back as MAX_LEVEL.
TEST(LobbyScene, LevelClamps) {
    // A saved value of -1 means that the key must still be absent, since -1 is also the default
    // passed to GetInt below.
    struct Case {
        int stored, maxLevel, shown, saved;
    };
    engine::FileTextResources data(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&data);
    int rows = SpecManager::MaxLevel();
    // With more than three rows, rows - 2 stays at 2 or above and level 3 lies below the last row.
    ASSERT_GT(rows, 3);
    // MAX_LEVEL is static and outlives the worlds, so it is put back at the end. The loop uses
    // EXPECT, which lets a failing case still reach that line.
    int keep = ServerDataTable::MAX_LEVEL;
    // With 10 rows: level 15 under a maximum of 20 shows 10 and saves nothing; level 15 under a
    // maximum of 8 shows 8 and saves 8; level 3 stays as it is.
    for (Case c : {Case{rows + 5, rows + 10, rows, -1}, Case{rows + 5, rows - 2, rows - 2, rows - 2},
                   Case{3, rows, 3, -1}}) {
        LobbyTestWorld t;
        ServerDataTable::MAX_LEVEL = c.maxLevel;
        t.player()->CurrentLevelNo = c.stored;
        // Removes what is stored so far, so a value found after the entry was written during it.
        t.w().Prefs().DeleteKey(PlayerDataManager::KEY_LEVEL);
        t.EnterLobby();
        EXPECT_EQ(t.player()->CurrentLevelNo, c.shown) << c.stored << " " << c.maxLevel;
        EXPECT_EQ(t.w().Prefs().GetInt(PlayerDataManager::KEY_LEVEL, -1), c.saved)
            << c.stored << " " << c.maxLevel;
    }
    ServerDataTable::MAX_LEVEL = keep;
}

}  // namespace
}  // namespace vren::test

namespace vren::test {
namespace {

// A build slides the lobby's widgets away and the bar up; its end brings them back.
TEST(LobbyScene, BuildEventsSlideTheWidgetsAndCloseTheClickGate) {
    LobbyTestWorld t;
    t.EnterLobby();
    SceneLobby* lobby = t.lobby();
    auto* buildUp = QelBuildUp::BuildUpManager::Instance();
    // With an empty list the loops below would pass without checking anything.
    ASSERT_FALSE(lobby->listPosition.empty());
    std::vector<engine::Vector3> rest;
    for (auto& item : lobby->listPosition) rest.push_back(item.tr->LocalPosition());
    buildUp->Dispatcher(QelBuildUp::eBuildEventType::BuildStart);
    t.hw.StepSeconds(0.6);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const auto& item = lobby->listPosition[i];
        engine::Vector3 p = item.tr->LocalPosition();
        // A widget leaves by the edge it is tagged with, 600 units along one axis. Y grows
        // upwards, so Bottom subtracts and Top adds.
        switch (item.tpos) {
            case SceneLobby::eLobbyTransformPosition::Left:
                EXPECT_NEAR(p.x, rest[i].x - 600, 0.5f);
                break;
            case SceneLobby::eLobbyTransformPosition::Right:
                EXPECT_NEAR(p.x, rest[i].x + 600, 0.5f);
                break;
            case SceneLobby::eLobbyTransformPosition::Bottom:
                EXPECT_NEAR(p.y, rest[i].y - 600, 0.5f);
                break;
            case SceneLobby::eLobbyTransformPosition::Top:
                EXPECT_NEAR(p.y, rest[i].y + 600, 0.5f);
                break;
        }
    }
    EXPECT_FALSE(UIManager::Instance()->IsActiveCoinCurrencyMenuLayer());
    buildUp->Dispatcher(QelBuildUp::eBuildEventType::BuildSelect);
    // No step lies between the event and this check: the gate has to close inside the Dispatcher
    // call.
    EXPECT_FALSE(lobby->isAbleClick);
    buildUp->Dispatcher(QelBuildUp::eBuildEventType::DialogComplete);
    t.hw.StepSeconds(0.8);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Both axes are compared whatever the widget's edge, so a return that drifts sideways
        // fails too.
        EXPECT_NEAR(lobby->listPosition[i].tr->LocalPosition().x, rest[i].x, 0.5f);
        EXPECT_NEAR(lobby->listPosition[i].tr->LocalPosition().y, rest[i].y, 0.5f);
    }
    EXPECT_TRUE(UIManager::Instance()->IsActiveCoinCurrencyMenuLayer());
}

// The badge counts the offered tasks while one is paid for or the soft coins cover one.
TEST(LobbyScene, TheTaskBadgeFollowsTheTaskUnderWay) {
    LobbyTestWorld t;
    t.EnterLobby();
    SceneLobby* lobby = t.lobby();
    // Episode 1's room is on screen with its first tasks; without soft coins for any and none under way,
    // no badge.
    t.player()->SoftCoin(0);
    QelBuildUp::BuildUpManager::Instance()->Dispatcher(QelBuildUp::eBuildEventType::TaskUpdate);
    EXPECT_FALSE(lobby->objAlertTask->ActiveSelf());
    // The soft coins are still 0, so only this progress entry can make the badge appear.
    t.w().Prefs().SetInt(SceneLobby::EpisodeKey("-TaskProgress"), 3);
    QelBuildUp::BuildUpManager::Instance()->Dispatcher(QelBuildUp::eBuildEventType::TaskUpdate);
    EXPECT_TRUE(lobby->objAlertTask->ActiveSelf());
    // Compared with the live list and not with a fixed number, so the check follows the task data.
    EXPECT_EQ(lobby->txtTaskCount->text,
              std::to_string(QelBuildUp::BuildUpManager::Instance()->ListActiveData().size()));
}

TEST(LobbyScene, AFinishedEpisodeShowsTheNewEpisodeMark) {
    LobbyTestWorld t;
    t.w().Prefs().SetInt(SceneLobby::EpisodeKey("-End"), 1);
    t.EnterLobby();
    EXPECT_TRUE(t.lobby()->objNewEpisodeAlert->ActiveSelf());
    EXPECT_FALSE(t.lobby()->objUnTask->ActiveSelf());
    // The end flag stays stored; having cleared all episodes must outweigh it when the check runs
    // again.
    t.player()->AllClearedEpisode = true;
    t.lobby()->CheckNewEpisode();
    EXPECT_FALSE(t.lobby()->objNewEpisodeAlert->ActiveSelf());
}

}  // namespace
}  // namespace vren::test
