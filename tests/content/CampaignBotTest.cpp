#include <set>
#include <string>

#include <gtest/gtest.h>

#include "buildup/BuildUpManager.h"
#include "buildup/EpisodePrefab.h"
#include "engine/TextResources.h"
#include "puzzle/SpecManager.h"
#include "tools/levelbot/Campaign.h"

namespace {

// The campaign bot plays from a fresh save through the lobby's buttons: every level it plays is entered
// from the lobby, cleared or given up, and ends back in the lobby; the soft coins buy tasks on the task page.
TEST(CampaignBot, PlaysLevelsFromTheLobbyAndKeepsATimeline) {
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&shipped);
    levelbot::Options options;
    options.data = VREN_TEST_DATA_DIR;
    levelbot::Campaign campaign(7, options);
    levelbot::CampaignOptions goal;
    goal.maxLevels = 5;
    levelbot::CampaignResult r = campaign.Play(goal, nullptr);
    EXPECT_EQ(r.stuck, "");
    EXPECT_EQ(r.levelsPlayed, 5);
    EXPECT_LE(r.levelsFailed, 1);
    ASSERT_GE(r.timeline.size(), 6u);
    EXPECT_NE(r.timeline.front().find("in the lobby"), std::string::npos);
    EXPECT_GT(r.gameSeconds, 30);
    // Every build the timeline names is an object of the episode, stored as built, and named once.
    std::set<int> built;
    for (const auto& line : r.timeline) {
        EXPECT_EQ(line.find("second time"), std::string::npos) << line;
        auto at = line.find("built object ");
        if (at == std::string::npos) continue;
        int index = std::stoi(line.substr(at + 13));
        EXPECT_TRUE(built.insert(index).second) << line;
        auto* prefab = QelBuildUp::BuildUpManager::Instance()->episodePrefab.Get();
        ASSERT_NE(prefab, nullptr);
        EXPECT_NE(prefab->GetData(index), nullptr) << line;
        EXPECT_GT(QelBuildUp::BuildUpManager::Instance()->GetSavedBuildIndex(1, index), 0) << line;
    }
    EXPECT_GE(built.size(), 1u) << "the soft coins of the clears paid for decoration on the task page";
    int cleared = 0;
    for (const auto& line : r.timeline)
        if (line.find("cleared level") != std::string::npos) ++cleared;
    EXPECT_EQ(cleared, r.levelsPlayed - r.levelsFailed);
    EXPECT_EQ(PlayerDataManager::Instance()->CurrentLevelNo, 1 + cleared);
}

}  // namespace
