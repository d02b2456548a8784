#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/puzzle/LevelPopupTestWorld.h"

using vren::test::LevelPopupWorld;

namespace {

bool Shown(LevelPopupWorld& g, int guide) {
    return g.board()->_trTutorial[guide]->ActiveSelf();
}

std::vector<bool> Guides(LevelPopupWorld& g) {
    return {Shown(g, 0), Shown(g, 1), Shown(g, 2), Shown(g, 3)};
}

// The shipped level 1: a 4 x 6 board whose slots 14 and 20 hold two equal pieces side by side, and one
// goal that their merge fills.
TEST(LevelOneGuide, MergeThenDeliverWithTheClockStillUntilTheDelivery) {
    LevelPopupWorld g;
    g.Enter(1);
    ASSERT_TRUE(g.board()->_isTutorial);
    EXPECT_EQ(Guides(g), (std::vector<bool>{true, false, false, false}));
    float full = g.game()->_limitTime;
    g.hw.StepSeconds(3);
    EXPECT_EQ(g.game()->_limitTime, full);
    // The HUD's quit and item buttons refuse while the guide runs.
    g.Tap(g.AnchorPoint(g.w().Find("QuitButton")));
    g.Tap(g.AnchorPoint(g.w().Find("ItemButton")));
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    EXPECT_FALSE(g.game()->_isGameEnd);

    g.Drag(g.SlotPoint(14), g.SlotPoint(20));
    ASSERT_NE(g.piece(20), nullptr);
    EXPECT_EQ(g.piece(20)->_level, 2);
    EXPECT_EQ(Guides(g), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(g.board()->_isTutorial);
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.game()->_limitTime, full);

    g.Tap(g.SlotPoint(20));
    g.Tap(g.SlotPoint(20));
    EXPECT_EQ(Guides(g), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(g.board()->_isTutorial);
    // Delivering the one goal ended play at once; the clear popup follows the flight.
    g.hw.StepSeconds(1.1);
    EXPECT_EQ(g.TopType(), PopupType::PopupGameClear);
}

TEST(LevelOneGuide, TheClockRunsOnceTheGuideIsOverAndTheGuideReturnsOnEveryPlay) {
    LevelPopupWorld g;
    g.Enter(1);
    g.Drag(g.SlotPoint(14), g.SlotPoint(20));
    // A delivery that does not finish the level: give the card a second piece to wait for.
    g.board()->_clearBlockList[0]->_remainCnt = 2;
    g.Tap(g.SlotPoint(20));
    g.Tap(g.SlotPoint(20));
    ASSERT_FALSE(g.board()->_isTutorial);
    float before = g.game()->_limitTime;
    g.hw.StepSeconds(2);
    EXPECT_NEAR(g.game()->_limitTime, before - 2, 0.05);

    g.Tap(g.AnchorPoint(g.w().Find("QuitButton")));
    g.OpenedAndSettled();
    g.PressPopup("ButtonQuit");
    g.SettleSwitch();
    ASSERT_EQ(g.scenes()->CurrentSceneType, SceneType::Lobby);
    g.Enter(1);
    EXPECT_TRUE(g.board()->_isTutorial);
    EXPECT_EQ(Guides(g), (std::vector<bool>{true, false, false, false}));
}

// The shipped level 2: a full 5 x 6 board; the sell guide first, the buy guide once 3 slots are free.
struct LevelTwoGuide : ::testing::Test {
    void SetUp() override {
        g.Enter(2);
        ASSERT_TRUE(g.board()->_isTutorial);
    }
    void Sell(int slot) { g.Drag(g.SlotPoint(slot), g.AnchorPoint(g.hud()->_garbagePos.Get()), 8); }
    void Create() { g.Tap(g.AnchorPoint(g.hud()->_createCoinPos.Get())); }
    LevelPopupWorld g;
};

TEST_F(LevelTwoGuide, SellGuidePointsAtTheSellTargetAndTheClockStandsUntilAPress) {
    EXPECT_EQ(Guides(g), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(g.board()->cvsGar->sortingOrder, 6);
    engine::Vector3 finger = g.board()->_finger->GetTransform()->Position();
    float full = g.game()->_limitTime;
    g.hw.StepSeconds(1);
    EXPECT_NE(g.board()->_finger->GetTransform()->Position(), finger);
    EXPECT_EQ(g.game()->_limitTime, full);

    g.Down(g.SlotPoint(7));
    EXPECT_FALSE(g.board()->_isTutorial);
    EXPECT_EQ(Guides(g), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(g.board()->cvsGar->sortingOrder, 0);
    g.Up(g.SlotPoint(7));
    g.hw.StepSeconds(1);
    EXPECT_LT(g.game()->_limitTime, full - 0.9f);
}

TEST_F(LevelTwoGuide, TheCreateButtonDuringTheSellGuideClearsTheFlagAndTheClockRuns) {
    int coins = g.coins();
    Create();
    EXPECT_FALSE(g.board()->_isTutorial);
    EXPECT_EQ(g.coins(), coins);  // the board is full: nothing to buy
    float left = g.game()->_limitTime;
    g.hw.StepSeconds(1);
    EXPECT_LT(g.game()->_limitTime, left - 0.9f);
}

TEST_F(LevelTwoGuide, BuyGuideOnceThreeSlotsAreFreeAndTheCreateButtonEndsItAndBuys) {
    Sell(0);
    Sell(6);
    EXPECT_FALSE(g.board()->_isTutorial);
    EXPECT_FALSE(Shown(g, 3));
    Sell(12);
    ASSERT_EQ(g.board()->CheckEmpitySlot(), 3);
    EXPECT_TRUE(g.board()->_isTutorial);
    EXPECT_TRUE(Shown(g, 3));
    EXPECT_EQ(g.board()->_boardCamera->depth, 0);
    float left = g.game()->_limitTime;
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.game()->_limitTime, left);

    int coins = g.coins();
    Create();
    EXPECT_FALSE(g.board()->_isTutorial);
    EXPECT_FALSE(Shown(g, 3));
    EXPECT_EQ(g.board()->_boardCamera->depth, 1);
    EXPECT_EQ(g.coins(), coins - 2);
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.board()->CheckEmpitySlot(), 2);

    // Once per level.
    Sell(18);
    Sell(24);
    EXPECT_FALSE(g.board()->_isTutorial);
    EXPECT_FALSE(Shown(g, 3));
}

}  // namespace
