#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "buildup/BuildUpManager.h"
#include "core/PlayerDataManager.h"
#include "engine/TextResources.h"
#include "lobby/SceneLobby.h"
#include "puzzle/SpecManager.h"
#include "tools/levelbot/Campaign.h"

namespace {

int Lines(const levelbot::CampaignResult& r, const std::string& what) {
    return static_cast<int>(std::count_if(r.timeline.begin(), r.timeline.end(), [&](const std::string& line) {
        return line.find(what) != std::string::npos;
    }));
}

// The bot plays episode 1 to its end from a fresh save through the lobby: levels, the tasks they pay for
// with the styles it picks, the stories, the finale and the episode reward, and the next episode opened
// from the task button. The lobby is left calm, with its buttons back on screen.
TEST(Campaign, PlaysEpisodeOneToItsEndAndOpensEpisodeTwo) {
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&shipped);
    levelbot::Options options;
    options.data = VREN_TEST_DATA_DIR;
    levelbot::Campaign campaign(1, options);
    levelbot::CampaignOptions goal;
    goal.untilEpisode = 1;
    goal.maxLevels = 40;
    levelbot::CampaignResult r = campaign.Play(goal, nullptr);
    std::string timeline;
    for (const auto& line : r.timeline) timeline += line + "\n";
    ASSERT_TRUE(r.finished) << timeline;
    EXPECT_EQ(r.stuck, "");
    EXPECT_EQ(r.episodesFinished, 1);
    EXPECT_EQ(Lines(r, "paid for a second time"), 0) << timeline;
    EXPECT_GE(Lines(r, "of episode 1, variant"), 8) << "every task of episode 1 was built";
    EXPECT_GE(Lines(r, "reads the story"), 1) << timeline;
    EXPECT_EQ(Lines(r, "the finale of episode 1"), 1) << timeline;
    EXPECT_EQ(Lines(r, "opens the episode reward"), 1) << timeline;
    EXPECT_EQ(Lines(r, "finished episode 1"), 1) << timeline;
    EXPECT_EQ(Lines(r, "opened episode 2"), 1) << timeline;

    auto* player = PlayerDataManager::Instance();
    EXPECT_EQ(player->PlayingEpisodeNo, 2);
    EXPECT_GE(player->CurrentEpisodeNo, 2);
    EXPECT_EQ(QelBuildUp::BuildUpManager::EpisodeNo, 2) << "episode 2's room is on screen";
    auto* lobby = dynamic_cast<SceneLobby*>(SceneControlManager::Instance()->CurrentScene.Get());
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->isAbleClick);
    for (const auto& item : lobby->listPosition) {
        engine::Vector3 p = item.tr->LocalPosition();
        EXPECT_NEAR(p.x, item.origionPos.x, 0.5f);
        EXPECT_NEAR(p.y, item.origionPos.y, 0.5f);
    }
    EXPECT_GT(r.gameSeconds, 300);
}

}  // namespace
