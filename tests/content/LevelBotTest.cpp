#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/TextResources.h"
#include "puzzle/SpecManager.h"
#include "tools/levelbot/LevelBot.h"

// Every shipped level is played by the greedy bot through the real input layer, at about a person's pace
// (2.5 s after each action); a level the bot clears in fewer than four of five seeds is too hard for its
// board, spawn weights, coins and time. The levels are played in pairs, one test each, so that
// CTest runs the groups side by side.
namespace {

constexpr int kLevelsPerGroup = 2;
constexpr int kGroups = 20;
constexpr int kSeeds = 5;

class LevelBotGroup : public ::testing::TestWithParam<int> {};

TEST_P(LevelBotGroup, EveryLevelClearsInFourOfFiveSeedsAtAPersonsPace) {
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&shipped);
    const int first = GetParam() * kLevelsPerGroup + 1;
    const int last = std::min(SpecManager::MaxLevel(), first + kLevelsPerGroup - 1);
    levelbot::Options options;
    options.data = VREN_TEST_DATA_DIR;
    ASSERT_DOUBLE_EQ(options.pause, 2.5) << "the bot plays at a person's pace";
    for (int level = first; level <= last; ++level) {
        levelbot::LevelSummary s = levelbot::PlaySeeds(level, kSeeds, options);
        std::string why;
        for (const levelbot::RunResult& r : s.runs)
            if (!r.cleared) why += "\n  " + r.note;
        EXPECT_TRUE(s.Passes()) << levelbot::FormatLine(s) << why;
        // The level's clock runs with the play: the time it shows used is the time the bot played, give
        // or take its pause after the last delivery and the curtain's opening, during which the clock
        // already runs. Levels 1 and 2 stop the clock for their guides.
        if (level > 2)
            for (const levelbot::RunResult& r : s.runs)
                if (r.cleared)
                    EXPECT_NEAR(r.seconds, r.playedSeconds, options.pause + 0.5)
                        << "level " << level << ": the clock shows " << r.seconds << " s used";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBotGroup, ::testing::Range(0, kGroups),
                         [](const ::testing::TestParamInfo<int>& info) {
                             int first = info.param * kLevelsPerGroup + 1;
                             return "Levels" + std::to_string(first) + "To" +
                                    std::to_string(first + kLevelsPerGroup - 1);
                         });

TEST(LevelBot, TheGroupsCoverEveryShippedLevel) {
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&shipped);
    EXPECT_GT(SpecManager::MaxLevel(), (kGroups - 1) * kLevelsPerGroup) << "a group plays no level";
    EXPECT_LE(SpecManager::MaxLevel(), kGroups * kLevelsPerGroup) << "levels no group plays";
}

TEST(LevelBot, ARunIsRepeatableForItsSeedAndAnotherSeedDealsAnotherBoard) {
    levelbot::Options options;
    options.data = VREN_TEST_DATA_DIR;
    levelbot::RunResult a = levelbot::PlayLevel(12, 7, options);
    levelbot::RunResult b = levelbot::PlayLevel(12, 7, options);
    EXPECT_EQ(a.dealt, b.dealt);
    EXPECT_EQ(a.cleared, b.cleared);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.merges, b.merges);
    EXPECT_EQ(a.buys, b.buys);
    EXPECT_EQ(a.dealt.size(), 48u);  // a full 6 x 8 board
    EXPECT_NE(levelbot::PlayLevel(12, 8, options).dealt, a.dealt);
}

TEST(LevelBot, AnUnwinnableRowIsReportedAsAFailWithItsOpenGoals) {
    // Level 3 asking for a piece far above what its board can make.
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    // The bot's world loads the tables from the data folder at boot, so the row goes into a copy of it.
    std::filesystem::path dir = levelbot::detail::MakeTempDir();
    ASSERT_FALSE(dir.empty());
    std::filesystem::copy(VREN_TEST_DATA_DIR, dir, std::filesystem::copy_options::recursive);
    auto text = engine::ReadWholeFile(dir / "LocalSpec" / "LevelSpec.csv");
    ASSERT_TRUE(text);
    std::string csv = *text;
    auto start = csv.find("\n3,");
    ASSERT_NE(start, std::string::npos);
    auto end = csv.find('\n', start + 1);
    std::string line = "\n3,2,7,2,3,2,1,0,0,0,0,0,0,60,5,6,8,\"2,3\",1,\"67,33\"";
    csv.replace(start, end - start, line);
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "LocalSpec" / "LevelSpec.csv", csv));

    levelbot::Options options;
    options.data = dir;
    levelbot::RunResult r = levelbot::PlayLevel(3, 1, options);
    EXPECT_FALSE(r.cleared);
    EXPECT_EQ(r.limit, 60);
    EXPECT_DOUBLE_EQ(r.seconds, 60);
    EXPECT_NE(r.note.find("2x 2@7"), std::string::npos) << r.note;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    SpecManager::LoadTables(&shipped);
}

}  // namespace
