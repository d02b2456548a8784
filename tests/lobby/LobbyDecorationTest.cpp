#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "buildup/BuildUpManager.h"
#include "buildup/EpisodePrefab.h"
#include "buildup/PopupBuildUpTask.h"
#include "buildup/TaskListItem.h"
#include "buildup/UIIconSelectMenu.h"
#include "core/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "tests/lobby/LobbyTestWorld.h"

namespace vren::test {
namespace {

struct BuildRun {
    bool chooserShown = false;
    bool widgetsBack = true;
    int builtVariant = 0;
};

// Pays the first offered task from the lobby's task page, with the back key pressed every `backEvery`
// frames from the payment on (0: never), takes variant 2 when the chooser comes and waits for the lobby.
BuildRun BuildWithBackKey(int backEvery) {
    LobbyTestWorld t;
    t.player()->SoftCoin(20);
    t.EnterLobby();
    SceneLobby* lobby = t.lobby();
    std::vector<engine::Vector3> rest;
    for (auto& item : lobby->listPosition) rest.push_back(item.tr->LocalPosition());
    t.Tap(t.InLobby("ButtonTask"));
    t.hw.StepSeconds(1.2);
    auto* page = dynamic_cast<QelBuildUp::PopupBuildUpTask*>(t.popups()->CurrentPopup.Get());
    EXPECT_NE(page, nullptr);
    if (!page || page->listTask.empty()) return {};
    int id = page->listTask.front()->Id;
    t.Tap(LobbyTestWorld::Find(page->listTask.front()->GetGameObject(), "objTask"));

    BuildRun run;
    QelBuildUp::UIIconSelectMenu* menu = lobby->selectMenu.Get();
    for (int frame = 0; frame < 600 && !run.chooserShown; ++frame) {
        if (backEvery > 0 && frame % backEvery == 0) {
            t.input().PushKeyDown("Escape");
            t.hw.Step();
            t.input().PushKeyUp("Escape");
        }
        t.hw.Step();
        run.chooserShown = menu->isShow;
    }
    if (run.chooserShown) {
        t.Tap(LobbyTestWorld::Find(menu->GetGameObject(), "Toggle2"));
        t.Tap(LobbyTestWorld::Find(menu->GetGameObject(), "ButtonOK"));
    }
    // The object's story dialog, read to its end, then the task page the lobby opens again, closed.
    for (int i = 0; i < 80; ++i) {
        t.hw.StepSeconds(0.5);
        if (t.TopType() == PopupType::PopupEpisodeDialog) {
            t.Tap({360, 640});
        } else if (auto* again =
                       dynamic_cast<QelBuildUp::PopupBuildUpTask*>(t.popups()->CurrentPopup.Get())) {
            if (!again->IsBuildUpEffectUsed) t.Tap(t.InPopup("ButtonClose"));
        } else if (t.TopType() == PopupType::PopupNone && i > 4) {
            break;
        }
    }
    t.hw.StepSeconds(1);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        engine::Vector3 p = lobby->listPosition[i].tr->LocalPosition();
        if (std::abs(p.x - rest[i].x) > 0.5f || std::abs(p.y - rest[i].y) > 0.5f) run.widgetsBack = false;
    }
    run.builtVariant = t.w().Prefs().GetInt(
        QelBuildUp::BuildUpManager::ObjectKey(QelBuildUp::BuildUpManager::EpisodeNo, id), 0);
    return run;
}

// The back key (or a tap on the hidden page) while the page plays its build must not cut the build short:
// the chooser comes, the chosen variant is stored and the lobby's widgets slide back.
TEST(LobbyDecoration, TheBackKeyDuringABuildNeitherCutsItShortNorLeavesTheWidgetsAway) {
    for (int backEvery : {0, 1, 7}) {
        SCOPED_TRACE("back key every " + std::to_string(backEvery) + " frames");
        BuildRun run = BuildWithBackKey(backEvery);
        EXPECT_TRUE(run.chooserShown);
        EXPECT_EQ(run.builtVariant, 2);
        EXPECT_TRUE(run.widgetsBack);
    }
}

// A built object in the room answers a tap through the lobby's pager (its choose sound), and a drag across
// it does not.
TEST(LobbyDecoration, ATapOnABuiltObjectReachesItThroughThePager) {
    LobbyTestWorld t;
    t.EnterLobby();
    auto* buildUp = QelBuildUp::BuildUpManager::Instance();
    QelBuildUp::EpisodePrefab* prefab = buildUp->episodePrefab.Get();
    ASSERT_NE(prefab, nullptr);
    // The first offered object, built and shown as the task page would.
    int index = buildUp->ListActiveData().front()->index;
    buildUp->UpdateUserEpisodeData(index, 1);
    buildUp->ChangeObject(index, 1, false);
    t.hw.StepSeconds(0.5);
    engine::GameObject* target = prefab->GetData(index)->target.Get();
    ASSERT_NE(target, nullptr);
    engine::Camera* camera = t.lobby()->episodeCamera.Get();
    engine::Vector3 at = camera->WorldToScreenPoint(target->GetTransform()->Position());
    engine::Vector2 point{at.x, at.y};
    auto chosen = [&] {
        return std::count(t.hw.sound().played.begin(), t.hw.sound().played.end(), "Qel_lobby_deco_choose");
    };
    ASSERT_EQ(engine::EventSystem::Current()->RaycastTopmost(point).gameObject.Get(), t.InLobby("ScrollView"))
        << "the pager's surface lies over the room";
    auto before = chosen();
    t.Tap(point);
    EXPECT_EQ(chosen(), before + 1);
    t.Drag(point, {point.x - 150, point.y});
    EXPECT_EQ(chosen(), before + 1);
}

}  // namespace
}  // namespace vren::test

namespace vren::test {
namespace {

// Back from a level, the room is on screen again through the new lobby's room camera, as on the first visit.
TEST(LobbyDecoration, TheRoomIsShownAgainAfterALevel) {
    LobbyTestWorld t;
    t.EnterLobby();
    float first = t.lobby()->episodeCamera->orthographicSize;
    EXPECT_GT(first, 100);
    t.Switch(SceneType::Game);
    t.EnterLobby();
    t.hw.StepSeconds(1);
    ASSERT_NE(t.lobby(), nullptr);
    EXPECT_FLOAT_EQ(t.lobby()->episodeCamera->orthographicSize, first);
    int roomCameras = 0;
    for (engine::Camera* c : engine::Camera::AllByDepth(&t.w()))
        if (c->GetGameObject()->CompareTag("MainCamera")) ++roomCameras;
    EXPECT_EQ(roomCameras, 1) << "the first lobby's room camera went with it";
    EXPECT_NE(QelBuildUp::BuildUpManager::Instance()->episodePrefab.Get(), nullptr);
}

}  // namespace
}  // namespace vren::test

namespace vren::test {
namespace {

// The side columns hold every icon of the lobby: the daily free item on the left, the ranking on the right,
// hidden below the option's level; a tap on either opens nothing.
TEST(LobbyDecoration, TheSideColumnsHoldTheFreeItemAndTheRanking) {
    LobbyTestWorld t;
    t.EnterLobby();
    engine::GameObject* free = t.InLobby("IconDailyFreeItem");
    engine::GameObject* ranking = t.InLobby("IconRanking");
    ASSERT_NE(free, nullptr);
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(free->Parent(), t.InLobby("LeftIcons"));
    EXPECT_EQ(ranking->Parent(), t.InLobby("RightIcons"));
    int types = 0;
    for (auto& icon : t.lobby()->icons)
        if (icon->IconType() == Qel::BaseLobbyIcon::eLobbyIconType::DAILY_FREE_ITEM ||
            icon->IconType() == Qel::BaseLobbyIcon::eLobbyIconType::RANKING)
            ++types;
    EXPECT_EQ(types, 2) << "both are ticked and heard by the lobby";
    EXPECT_TRUE(free->ActiveInHierarchy());
    EXPECT_EQ(ranking->ActiveSelf(),
              t.player()->CurrentLevelNo >= ServerDataTable::Instance()->RANKING_MIN_LEVEL);
    t.Tap(free);
    t.hw.StepSeconds(1);
    EXPECT_EQ(t.TopType(), PopupType::PopupNone);
}

}  // namespace
}  // namespace vren::test
