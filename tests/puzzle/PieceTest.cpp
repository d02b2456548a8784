/*
 * These tests play a 3 x 3 merge board with simulated taps and drags and check merging, swapping,
 * selling, delivering goals, cashing in coins and the hammer item. The fixture starts the level
 * with unmatched pieces; a test then overwrites the slots it cares about, steps a frame, sends
 * pointer input and steps on until the flight or return has finished. Board and slot state is
 * often checked right after the release, and visuals only after a wait, because the rules take
 * effect before the animation ends. The last two tests build their own world, one for the item
 * button and one for the guided first level.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "tests/puzzle/GameTestWorld.h"

using vren::test::GameTestWorld;

namespace {

// A 3 x 3 board (slot = column x 3 + row); the pieces are set up per test.
struct PieceBoard : ::testing::Test {
    // Goal 1 asks for two pieces of kind 2 at level 3 and goal 2 for one piece of kind 3 at level
    // 2. The filler uses neither kind: slot 0 gets kind 4 level 1, slot 4 gets kind 4 level 2 and
    // slot 8 gets kind 4 level 3, so a kind that comes round again has a higher level. Tests with
    // several cases call this again to restart the level in the same world.
    void SetUp() override {
        LevelSpec r = GameTestWorld::Row(5, 3, 3, "2,3", "50,50");
        r.goal_type_1 = 2, r.goal_level_1 = 3, r.goal_cnt_1 = 2;
        r.goal_type_2 = 3, r.goal_level_2 = 2, r.goal_cnt_2 = 1;
        GameTestWorld::Put(r);
        g.Start(5);
        // Distinct kinds everywhere, so nothing merges by accident.
        for (int i = 0; i < 9; ++i) g.SetPiece(i, 4 + i % 4, 1 + i / 4);
    }
    // A slot promised to a coin still in flight no longer counts as free.
    int FreeSlots() { return g.board()->CheckEmpitySlot(); }
    GameTestWorld g;
};

// Slots 0 and 8 are free after the merge, yet the count is 1 at once, since the coin reserves its
// slot when it takes off. The count must stay 1 after landing.
TEST_F(PieceBoard, EqualLevelTwoPiecesMergeAndDropACoinIntoAFreeSlot) {
    g.SetPiece(0, 2, 2);
    g.SetPiece(1, 2, 2);
    g.Clear(8);
    g.hw.Step();
    g.Drag(g.SlotPoint(0), g.SlotPoint(1));
    Block* merged = g.piece(1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->_level, 3);
    EXPECT_EQ(merged->_sprcImg->sprite, "block_2_3");
    EXPECT_EQ(g.piece(0), nullptr);
    EXPECT_TRUE(g.slot(0)->_isEmpty);
    EXPECT_TRUE(merged->_checkObj->ActiveSelf());  // a goal card asks for it
    // The coin flies for 0.4 s into one of the two free slots.
    EXPECT_EQ(FreeSlots(), 1);
    g.hw.StepSeconds(0.5);
    // Either free slot may be the target, so the test takes whichever one is filled.
    Block* coin = g.piece(0) ? g.piece(0) : g.piece(8);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->_blockType, BlockType::Coin);
    EXPECT_EQ(coin->_idx, 1);
    EXPECT_EQ(FreeSlots(), 1);
}

// Kind 2 going from level 1 to 2 covers the level rule, and coins going from level 2 to 3 cover
// the kind rule, because a normal piece merging at that level does drop a coin.
TEST_F(PieceBoard, MergesBelowLevelThreeOrOfCoinsDropNothing) {
    struct Case {
        int id, level;
    };
    for (Case c : {Case{2, 1}, Case{1, 2}}) {
        SetUp();
        g.SetPiece(3, c.id, c.level);
        g.SetPiece(4, c.id, c.level);
        g.Clear(8);
        g.hw.Step();
        g.Drag(g.SlotPoint(3), g.SlotPoint(4));
        // This outlasts the 0.4 s coin flight, so a wrongly dropped coin would have landed by now.
        g.hw.StepSeconds(0.6);
        ASSERT_NE(g.piece(4), nullptr);
        EXPECT_EQ(g.piece(4)->_level, c.level + 1) << c.id;
        EXPECT_EQ(FreeSlots(), 2) << c.id;  // slot 3 and slot 8, nothing flew in
    }
}

TEST_F(PieceBoard, AnEqualPieceAtItsTopLevelSendsTheDraggedPieceBack) {
    g.SetPiece(0, 3, 6);  // tea tops out at 6
    g.SetPiece(1, 3, 6);
    g.hw.Step();
    g.Drag(g.SlotPoint(0), g.SlotPoint(1));
    g.hw.StepSeconds(0.4);
    EXPECT_EQ(g.piece(0)->_level, 6);
    EXPECT_EQ(g.piece(1)->_level, 6);
    // This is the resting place of a piece within its slot; a piece that has come back must sit
    // there with its collider on, or it could not be picked up again.
    EXPECT_EQ(g.piece(0)->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, -1}));
    EXPECT_FALSE(g.piece(0)->_isMoving);
    EXPECT_TRUE(g.piece(0)->_collider->Enabled());
}

TEST_F(PieceBoard, DropOnAFreeSlotMovesAndOnAnotherPieceSwaps) {
    g.Clear(8);
    g.hw.Step();
    Block* a = g.piece(0);
    g.Drag(g.SlotPoint(0), g.SlotPoint(8));
    g.hw.StepSeconds(0.2);
    EXPECT_EQ(g.piece(8), a);
    EXPECT_TRUE(g.slot(0)->_isEmpty);
    // A slot's own collider is on only while the slot is empty; an occupied slot leaves the press
    // to its piece.
    EXPECT_TRUE(g.slot(0)->_collider->Enabled());
    EXPECT_FALSE(g.slot(8)->_collider->Enabled());

    Block* b = g.piece(4);
    g.Drag(g.SlotPoint(8), g.SlotPoint(4));
    g.hw.StepSeconds(0.4);
    EXPECT_EQ(g.piece(4), a);
    EXPECT_EQ(g.piece(8), b);
    EXPECT_EQ(b->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, -1}));
    // The cursor follows the dragged piece to its new slot, not the piece that was swapped away.
    EXPECT_EQ(g.board()->_cursor->Parent(), g.slot(4)->GetGameObject());
}

TEST_F(PieceBoard, DropOutsideTheBoardGoesBack) {
    Block* a = g.piece(2);
    // This screen point lies off the board and off the sell target, so the release has nothing to
    // act on.
    g.Drag(g.SlotPoint(2), {700, 640});
    g.hw.StepSeconds(0.4);
    EXPECT_EQ(g.piece(2), a);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, -1}));
}

// A sale worth 3 sends three icons, while both sales worth 12 send five, so the icon count does
// not simply follow the value. The coins are credited on release, before an icon lands.
TEST_F(PieceBoard, SaleValuesAndCoinIcons) {
    struct Case {
        int id, level, value, icons;
    };
    // Sell table: level 3 -> 3, level 6 -> 12; coin table: level 2 -> 12.
    for (Case c : {Case{4, 6, 12, 5}, Case{4, 3, 3, 3}, Case{1, 2, 12, 5}}) {
        SetUp();
        g.SetPiece(0, c.id, c.level);
        g.hw.Step();
        int before = g.coins();
        // Icons are borrowed from the pool, so the drop in its idle count is the number in flight.
        std::size_t idle = EffectPool::Instance()->IdleCount("Coin");
        g.Drag(g.SlotPoint(0), g.AnchorPoint(g.hud()->_garbagePos.Get()));
        EXPECT_EQ(g.coins(), before + c.value) << c.id << "/" << c.level;
        EXPECT_EQ(g.piece(0), nullptr);
        EXPECT_TRUE(g.slot(0)->_isEmpty);
        // Five icons have four gaps of 0.1 s, which puts the last start at 0.4 s, just before this
        // check.
        g.hw.StepSeconds(0.42);  // the icons leave 0.1 s apart; none has landed yet
        EXPECT_EQ(idle - EffectPool::Instance()->IdleCount("Coin"), static_cast<std::size_t>(c.icons))
            << c.id << "/" << c.level;
        EXPECT_EQ(g.hud()->_txtGarbage->text, "0");
        g.hw.StepSeconds(3);  // every icon lands and comes back
        EXPECT_EQ(EffectPool::Instance()->IdleCount("Coin"), idle);
    }
}

TEST_F(PieceBoard, ReleasingOverTheSellTargetSellsEvenAfterPassingAnEqualPiece) {
    g.SetPiece(0, 2, 2);
    g.SetPiece(1, 2, 2);
    g.hw.Step();
    int before = g.coins();
    g.Down(g.SlotPoint(0));
    g.input().PushPointerMove(g.SlotPoint(1).x, g.SlotPoint(1).y);
    g.hw.Step();
    // Passing over the equal piece has made it the merge candidate; the sell target must still win
    // on release, leaving slot 1 at level 2.
    EXPECT_EQ(g.piece(0)->_currentPiece.Get(), g.piece(1));
    engine::Vector2 bin = g.AnchorPoint(g.hud()->_garbagePos.Get());
    g.input().PushPointerMove(bin.x, bin.y);
    g.hw.Step();
    g.Up(bin);
    EXPECT_EQ(g.coins(), before + 2);
    EXPECT_EQ(g.piece(1)->_level, 2);
}

TEST_F(PieceBoard, HeldPieceShowsItsSaleValueAndTheCursorNearItsStart) {
    g.SetPiece(0, 1, 2);
    g.SetPiece(1, 4, 2);
    g.hw.Step();
    g.Down(g.SlotPoint(0));
    EXPECT_EQ(g.hud()->_txtGarbage->text, "12");  // coin table, level 2
    EXPECT_TRUE(g.board()->_cursor->ActiveSelf());
    engine::Vector2 p = g.SlotPoint(0);
    // Screen pixels per world unit, so that the moves below are 0.15 and 0.3 units at whatever
    // size the camera shows the board. The cursor hides somewhere between the two.
    float unit = g.ScreenOf({1, 0, 0}).x - g.ScreenOf({0, 0, 0}).x;
    g.input().PushPointerMove(p.x + 0.15f * unit, p.y);
    g.hw.Step();
    EXPECT_TRUE(g.board()->_cursor->ActiveSelf());
    g.input().PushPointerMove(p.x + 0.3f * unit, p.y);
    g.hw.Step();
    EXPECT_FALSE(g.board()->_cursor->ActiveSelf());
    g.Up(p);
    EXPECT_EQ(g.hud()->_txtGarbage->text, "0");
    // The wait lets the piece return and the 0.35 s double-tap window run out, so the next press
    // counts as a first one.
    g.hw.StepSeconds(0.4);
    g.Down(g.SlotPoint(1));
    EXPECT_EQ(g.hud()->_txtGarbage->text, "2");  // sell table, level 2
    g.Up(g.SlotPoint(1));
}

// The first tap picks the piece and the second only confirms it, wherever it lands. Slot 4 is
// therefore delivered by a second press on slot 8.
TEST_F(PieceBoard, DoubleTapWindowDeliversWithinItAndStartsAfreshAfterIt) {
    g.SetPiece(4, 3, 2);  // goal 2 wants one tea of level 2
    g.hw.Step();
    UIBlock* card = g.board()->_clearBlockList[1].Get();
    g.Tap(g.SlotPoint(4));
    g.hw.StepSeconds(0.4);  // past the window
    g.Tap(g.SlotPoint(0));  // anywhere: only a new first tap now
    ASSERT_NE(g.piece(4), nullptr);
    EXPECT_EQ(card->_remainCnt, 1);

    // Lets the tap on slot 0 expire too; otherwise the next tap would be the second of that pair.
    g.hw.StepSeconds(0.5);
    g.Tap(g.SlotPoint(4));
    g.hw.StepSeconds(0.2);
    g.Tap(g.SlotPoint(8));  // a second press anywhere within 0.35 s
    EXPECT_EQ(g.piece(4), nullptr);
    EXPECT_EQ(card->_remainCnt, 0);
    EXPECT_TRUE(g.slot(4)->_isEmpty);
    // The count falls on the second press, but the card swaps its number for the check mark only
    // when the flight arrives.
    g.hw.StepSeconds(1.1);
    EXPECT_TRUE(card->_check->ActiveSelf());
    EXPECT_FALSE(card->_txtCnt->GetGameObject()->ActiveSelf());
}

// Slot 4 holds the filler piece of kind 4 level 2, which neither goal asks for.
TEST_F(PieceBoard, DoubleTapWithoutAMatchingCardKeepsThePiece) {
    g.Tap(g.SlotPoint(4));
    g.Tap(g.SlotPoint(4));
    g.hw.StepSeconds(0.5);
    EXPECT_NE(g.piece(4), nullptr);
}

TEST_F(PieceBoard, DeliveringTheLastPieceEndsPlayAtOnceBeforeTheFlightLands) {
    UIBlock* first = g.board()->_clearBlockList[0].Get();
    // With goal 1 marked as done, the single piece for goal 2 completes the level.
    first->_remainCnt = 0;
    g.SetPiece(4, 3, 2);
    g.hw.Step();
    g.Tap(g.SlotPoint(4));
    g.Tap(g.SlotPoint(4));
    EXPECT_TRUE(GameManager::Instance()->_isGameEnd);
    float left = GameManager::Instance()->_limitTime;
    g.hw.StepSeconds(1.2);
    EXPECT_EQ(GameManager::Instance()->_limitTime, left);  // the timer stood still
    EXPECT_TRUE(g.board()->_clearBlockList[1]->_check->ActiveSelf());
    // Presses are refused once play has ended.
    Block* other = g.piece(0);
    g.Drag(g.SlotPoint(0), g.SlotPoint(4));
    EXPECT_EQ(g.piece(0), other);
}

// The coin stays on the board for a while after paying, so it can still be pressed and dragged;
// the balance must rise by 26 only once.
TEST_F(PieceBoard, ACashedInCoinPaysOnceAndRefusesEveryLaterPress) {
    g.SetPiece(4, 1, 3);  // coin table level 3: 26
    g.hw.Step();
    int before = g.coins();
    g.Tap(g.SlotPoint(4));
    g.Down(g.SlotPoint(4));  // the second press cashes it in
    EXPECT_EQ(g.coins(), before + 26);
    // The same press goes on as a drag onto the sell target: no sale, no second payment.
    engine::Vector2 bin = g.AnchorPoint(g.hud()->_garbagePos.Get());
    g.input().PushPointerMove(bin.x, bin.y);
    g.hw.Step();
    g.Up(bin);
    g.Tap(g.SlotPoint(4));
    EXPECT_EQ(g.coins(), before + 26);
    g.hw.StepSeconds(0.6);
    EXPECT_EQ(g.piece(4), nullptr);
    EXPECT_TRUE(g.slot(4)->_isEmpty);
    EXPECT_EQ(GameManager::Instance()->_getStar, 3);
}

// A tap passes the armed state from the HUD to the board, whose flag stays set until the hammer
// animation is over. The board camera is raised to depth 13 while armed and is back at 1
// afterwards.
TEST_F(PieceBoard, HammerLevelsAPieceUpAndSpendsOneItem) {
    VrenData::Instance()->_levelItem = 1;
    g.hud()->OnClickItem();
    EXPECT_TRUE(g.hud()->_isUseItem);
    EXPECT_EQ(g.board()->_boardCamera->depth, 13);
    g.Tap(g.SlotPoint(0));
    EXPECT_FALSE(g.hud()->_isUseItem);
    EXPECT_TRUE(g.board()->_isUseItem);
    g.hw.StepSeconds(1.1);
    EXPECT_EQ(g.piece(0)->_level, 2);
    EXPECT_EQ(VrenData::Instance()->_levelItem, 0);
    EXPECT_EQ(g.w().Prefs().GetInt(VrenData::KEY_LEVEL_ITEM), 0);
    EXPECT_FALSE(g.board()->_isUseItem);
    EXPECT_EQ(g.board()->_boardCamera->depth, 1);
}

TEST_F(PieceBoard, HammerOnATopLevelPieceOnlyDisarms) {
    VrenData::Instance()->_levelItem = 1;
    g.SetPiece(0, 3, 6);
    g.hud()->OnClickItem();
    g.Tap(g.SlotPoint(0));
    g.hw.StepSeconds(1.1);
    EXPECT_FALSE(g.hud()->_isUseItem);
    EXPECT_FALSE(g.board()->_isUseItem);
    EXPECT_EQ(g.piece(0)->_level, 6);
    // Nothing was levelled up, so the item is not spent.
    EXPECT_EQ(VrenData::Instance()->_levelItem, 1);
}

TEST(ItemButton, StatesByItemCount) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    VrenData::Instance()->_levelItem = 0;
    // Depth 5 is neither the resting 1 nor the armed 13, so reading 1 afterwards shows that the
    // refused click resets the camera.
    g.board()->_boardCamera->depth = 5;
    g.hud()->OnClickItem();
    EXPECT_FALSE(g.hud()->_isUseItem);
    EXPECT_EQ(g.board()->_boardCamera->depth, 1);
    VrenData::Instance()->_levelItem = 1;
    g.hud()->OnClickItem();
    EXPECT_TRUE(g.hud()->_isUseItem);
    g.hud()->OnClickItem();
    EXPECT_FALSE(g.hud()->_isUseItem);
    // A guide makes every HUD button refuse.
    g.board()->_isTutorial = true;
    g.hud()->OnClickItem();
    EXPECT_FALSE(g.hud()->_isUseItem);
    g.hud()->OnClickSetting();
    EXPECT_FALSE(GameManager::Instance()->_isGameEnd);
}

// With six slots to a column, slot 14 is column 2, row 2 and slot 20 is column 3, row 2. Both hold
// the same kind, so the guided drag merges them into level 2 and moves the guide to its second
// step.
TEST(LevelOneGuide, TheTargetPieceIsOffUntilAPressAndItsHandleSurvivesItsPiece) {
    GameTestWorld g;
    g.Start(1);  // the shipped guided level: 4 x 6, slots 14 and 20 side by side
    VrenBoard* b = g.board();
    ASSERT_TRUE(b->_isTutorial);
    ASSERT_TRUE(b->_tutoCollider);
    EXPECT_EQ(g.piece(14)->_idx, b->_spawnBlockIdx[0]);
    EXPECT_EQ(g.piece(20)->_idx, b->_spawnBlockIdx[0]);
    EXPECT_FALSE(b->_tutoCollider->Enabled());
    float left = GameManager::Instance()->_limitTime;
    g.Drag(g.SlotPoint(14), g.SlotPoint(20));
    EXPECT_EQ(g.piece(20)->_level, 2);
    EXPECT_FALSE(b->_trTutorial[0]->ActiveSelf());
    EXPECT_TRUE(b->_trTutorial[1]->ActiveSelf());
    EXPECT_EQ(GameManager::Instance()->_limitTime, left);  // no clock during the guide
    // The target piece goes away; later presses must not reach for its collider.
    g.Drag(g.SlotPoint(20), g.AnchorPoint(g.hud()->_garbagePos.Get()));
    g.hw.Step();
    // The handle tests false once its piece has been destroyed; the tap after it must cope with
    // that.
    EXPECT_FALSE(b->_tutoCollider);
    g.Tap(g.SlotPoint(0));
    g.hw.Step();
    SUCCEED();
}

}  // namespace
