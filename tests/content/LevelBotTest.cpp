#include <string>

#include <gtest/gtest.h>

#include "engine/TextResources.h"
#include "puzzle/SpecManager.h"
#include "tools/levelbot/LevelBot.h"

// Every shipped level is played by the greedy bot through the real input layer; a level the bot clears in
// fewer than half of its seeds is too hard for its board, spawn weights and coins.
namespace {

TEST(LevelBot, EveryShippedLevelClearsInAtLeastHalfOfItsSeeds) {
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&shipped);
    const int levels = SpecManager::MaxLevel();
    ASSERT_GT(levels, 0);
    levelbot::Options options;
    options.data = VREN_TEST_DATA_DIR;
    for (int level = 1; level <= levels; ++level) {
        levelbot::LevelSummary s = levelbot::PlaySeeds(level, 3, options);
        std::string why;
        for (const levelbot::RunResult& r : s.runs)
            if (!r.cleared) why += "\n  " + r.note;
        EXPECT_TRUE(s.Passes()) << levelbot::FormatLine(s) << why;
        // A clear never takes longer than the level's clock allows.
        for (const levelbot::RunResult& r : s.runs)
            if (r.cleared) EXPECT_LE(r.seconds, r.limit) << "level " << level;
    }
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
