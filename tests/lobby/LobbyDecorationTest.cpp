#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "buildup/BuildUpManager.h"
#include "buildup/PopupBuildUpTask.h"
#include "buildup/TaskListItem.h"
#include "buildup/UIIconSelectMenu.h"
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
    t.hw.StepSeconds(1.5);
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

}  // namespace
}  // namespace vren::test
