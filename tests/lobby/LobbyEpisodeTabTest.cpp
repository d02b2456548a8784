/*
 * Follows one progress label through the lobby: the episode button opens a list popup, and the
 * same list also exists as a page of the pager. The data behind the label changes while another
 * page is showing, so the label must first stay stale and then catch up when the pager lands on
 * its page.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "buildup/BuildUpManager.h"
#include "buildup/PopupEpisodeList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "lobby/SceneLobby.h"
#include "lobby/ScrollManager.h"
#include "tests/lobby/LobbyTestWorld.h"

namespace vren::test {
namespace {

TEST(LobbyEpisodes, TheButtonOpensTheListAndTheTabPageRefreshesWhenShown) {
    LobbyTestWorld t;
    t.EnterLobby();
    t.lobby()->OnPressEpisode();
    t.hw.StepSeconds(1);
    EXPECT_EQ(t.TopType(), PopupType::PopupEpisodeList);
    t.popups()->CurrentPopup->OnEventClose();
    t.hw.StepSeconds(1);

    // The first task press unlocks the pager.
    t.lobby()->OnPressTask(false);
    t.hw.Step();
    if (Popup* top = t.popups()->CurrentPopup.Get()) top->OnEventClose();
    t.hw.StepSeconds(1);

    auto* tab = dynamic_cast<QelBuildUp::PopupEpisodeList*>(t.lobby()->tabEpisode.Get());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->dicItems[1]);
    EXPECT_EQ(tab->dicItems[1]->txtProgress->text, "0%");
    // An object built meanwhile shows once the pager lands on the episode page.
    auto* manager = QelBuildUp::BuildUpManager::Instance();
    // Episode 0 of the manager is item 1 of the tab. The ASSERT on the new progress gives the
    // later checks their meaning: if the update left it at "0%", the stale label and the refreshed
    // one would look the same and the test could not tell whether the page had refreshed.
    manager->UpdateUserEpisodeData(2, 1);
    const std::string progress = std::to_string(manager->GetEpisodeProgress(0)) + "%";
    ASSERT_NE(progress, "0%");
    EXPECT_EQ(tab->dicItems[1]->txtProgress->text, "0%");
    t.Tap(t.InLobby("Tab0"));
    t.hw.StepSeconds(1.5);
    EXPECT_EQ(t.lobby()->scManager->CurrentPage(), 0);
    EXPECT_EQ(tab->dicItems[1]->txtProgress->text, progress);
    std::filesystem::create_directories(std::filesystem::path(VREN_BINARY_DIR) / "shots");
    EXPECT_TRUE(engine::WritePng(engine::SceneRenderer::Capture(t.w()),
                                 std::filesystem::path(VREN_BINARY_DIR) / "shots" / "lobby-episode-tab.png"));
}

}  // namespace
}  // namespace vren::test
