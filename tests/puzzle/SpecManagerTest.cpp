#include "puzzle/SpecManager.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/BootScene.h"
#include "engine/TextResources.h"
#include "tests/support/HeadlessWorld.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VREN_TEST_FIXTURE_DIR) / "levels";

// Loads a fixture folder through the creation hook of a SpecManager object, as the boot scene does.
class SpecManagerTest : public ::testing::Test {
protected:
    void Load(const std::string& fixture) {
        hw_.world().SetService<engine::ITextResources>(
            std::make_shared<engine::FileTextResources>(kFixtures / fixture));
        hw_.world().CreateGameObject("SpecManager")->AddComponent<SpecManager>();
    }
    // The tables are class-level: leave the shipped ones behind for whoever runs next.
    void TearDown() override {
        engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
        SpecManager::LoadTables(&shipped);
    }
    vren::test::HeadlessWorld hw_;
};

TEST_F(SpecManagerTest, ReadsEveryColumnOfTheLevelRowsByName) {
    Load("three");
    const LevelSpec* row = SpecManager::GetLevelSpec(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->level, 2);
    EXPECT_EQ((std::array{row->goal_type_1, row->goal_level_1, row->goal_cnt_1}), (std::array{2, 3, 2}));
    EXPECT_EQ((std::array{row->goal_type_2, row->goal_level_2, row->goal_cnt_2}), (std::array{3, 2, 1}));
    EXPECT_EQ((std::array{row->goal_type_3, row->goal_level_3, row->goal_cnt_3}), (std::array{4, 4, 3}));
    EXPECT_EQ((std::array{row->goal_type_4, row->goal_level_4, row->goal_cnt_4}), (std::array{5, 5, 4}));
    EXPECT_EQ(row->time_limit, 95);
    EXPECT_EQ(row->board_h, 5);
    EXPECT_EQ(row->board_v, 7);
    EXPECT_EQ(row->coin, 6);
    EXPECT_EQ(row->star, 2);
    // The quoted list columns arrive whole, commas included, for their users to split.
    EXPECT_EQ(row->obj_id_1, "2,3,4,5,1");
    EXPECT_EQ(row->prod, "30,30,20,15,5");
    EXPECT_EQ(SpecManager::GetLevelSpec(3)->obj_id_1, "3");
}

TEST_F(SpecManagerTest, MaxLevelIsTheRowCountAndLevelsOutsideTheTableAreNone) {
    Load("three");
    EXPECT_EQ(SpecManager::MaxLevel(), 3);
    EXPECT_EQ(SpecManager::_levelData.size(), 3u);
    for (int level : {1, 2, 3}) EXPECT_NE(SpecManager::GetLevelSpec(level), nullptr) << level;
    EXPECT_EQ(SpecManager::GetLevelSpec(0), nullptr);
    EXPECT_EQ(SpecManager::GetLevelSpec(SpecManager::MaxLevel() + 1), nullptr);
    EXPECT_EQ(SpecManager::GetLevelSpec(-1), nullptr);
}

TEST_F(SpecManagerTest, AGapInTheLevelsCountsRowsNotTheHighestLevel) {
    Load("gap");  // levels 1, 2 and 4, columns in another order
    EXPECT_EQ(SpecManager::MaxLevel(), 3);
    EXPECT_EQ(SpecManager::GetLevelSpec(3), nullptr);
    ASSERT_NE(SpecManager::GetLevelSpec(4), nullptr);
    EXPECT_EQ(SpecManager::GetLevelSpec(4)->obj_id_1, "4");
    EXPECT_EQ(SpecManager::GetLevelSpec(4)->star, 2);
    // Lists keep the file order.
    ASSERT_EQ(SpecManager::_levelData.size(), 3u);
    EXPECT_EQ(SpecManager::_levelData[2].level, 4);
}

TEST_F(SpecManagerTest, CoinAndSellRewardsAreLookedUpByPieceLevel) {
    Load("three");
    struct Case {
        int level;
        int coin;  // -1: no row
        int sell;
    };
    for (Case c : {Case{1, 5, 1}, Case{2, 12, 2}, Case{3, 26, 7}, Case{4, -1, 11}, Case{0, -1, -1}}) {
        const CoinSpec* coin = SpecManager::GetCoinSpec(c.level);
        const objectSellSpec* sell = SpecManager::GetObjectSellSpec(c.level);
        EXPECT_EQ(coin ? coin->reward : -1, c.coin) << "level " << c.level;
        EXPECT_EQ(sell ? sell->reward : -1, c.sell) << "level " << c.level;
    }
    // The sell row is the piece's level whatever its kind: the lookup takes no block id at all,
    // and the coin table is a different row set.
    EXPECT_EQ(SpecManager::GetObjectSellSpec(3)->idx, 3);
    EXPECT_NE(SpecManager::GetObjectSellSpec(3)->reward, SpecManager::GetCoinSpec(3)->reward);
}

TEST_F(SpecManagerTest, BadRowsAreDroppedAndARepeatedLevelKeepsItsFirstRow) {
    Load("faulty");
    // Row 2 has a word for a number, row 3 unquoted lists (too many fields), the second level 1
    // repeats a key: only levels 1 and 4 remain.
    EXPECT_EQ(SpecManager::MaxLevel(), 2);
    ASSERT_NE(SpecManager::GetLevelSpec(1), nullptr);
    EXPECT_EQ(SpecManager::GetLevelSpec(1)->time_limit, 120);
    EXPECT_EQ(SpecManager::GetLevelSpec(2), nullptr);
    EXPECT_EQ(SpecManager::GetLevelSpec(3), nullptr);
    EXPECT_NE(SpecManager::GetLevelSpec(4), nullptr);
    EXPECT_NE(SpecManager::GetCoinSpec(1), nullptr);
    EXPECT_EQ(SpecManager::GetCoinSpec(2), nullptr);
    // The sell table is missing: an empty table, not a crash.
    EXPECT_TRUE(SpecManager::_objSellSpec.empty());
    EXPECT_EQ(SpecManager::GetObjectSellSpec(1), nullptr);
}

TEST_F(SpecManagerTest, LoadingAgainReplacesTheTablesAndNoResourcesLeaveThemEmpty) {
    Load("three");
    Load("gap");
    EXPECT_EQ(SpecManager::GetLevelSpec(3), nullptr);
    EXPECT_EQ(SpecManager::GetLevelSpec(2)->goal_level_1, 2);
    EXPECT_EQ(SpecManager::GetLevelSpec(2)->goal_type_1, 3);

    Load("no-such-folder");
    EXPECT_EQ(SpecManager::MaxLevel(), 0);
    EXPECT_EQ(SpecManager::GetLevelSpec(1), nullptr);
    EXPECT_EQ(SpecManager::GetCoinSpec(1), nullptr);
    EXPECT_EQ(SpecManager::GetObjectSellSpec(1), nullptr);
}

TEST_F(SpecManagerTest, TheObjectIsNotRecordedAsTheSingletonInstance) {
    Load("three");
    EXPECT_EQ(SpecManager::InstanceIfAny(), nullptr);
}

TEST_F(SpecManagerTest, TheBootSceneLoadsTheShippedTables) {
    Load("no-such-folder");
    ASSERT_EQ(SpecManager::MaxLevel(), 0);
    hw_.world().SetService<engine::ITextResources>(
        std::make_shared<engine::FileTextResources>(VREN_TEST_DATA_DIR));
    RegisterBootScene(hw_.world());
    hw_.world().LoadBootScene("Boot");
    hw_.Step();
    EXPECT_NE(hw_.world().Find("SpecManager"), nullptr);
    EXPECT_EQ(SpecManager::MaxLevel(), 40);
    EXPECT_NE(SpecManager::GetLevelSpec(40), nullptr);
}

}  // namespace
