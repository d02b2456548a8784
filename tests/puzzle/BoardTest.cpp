/*
 * Builds small boards from level rows written by the tests and checks layout, spawning, purchases,
 * regrouping and the falling-board operations. The usual path is to Put a row in the level table,
 * Start that level, shape the board with SetPiece and Clear, trigger one action and then step time
 * until flights or tweens are over. Put has to come before Start, because the scene takes its
 * size, goals and coins from the row while it loads. Slots are numbered down the columns, index =
 * column x rows + row, and the numbers in the tests rely on that. The test world reloads the
 * shipped tables when it is destroyed, so a replaced row does not reach the next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "puzzle/GameLayers.h"
#include "tests/puzzle/GameTestWorld.h"

using vren::test::GameTestWorld;

namespace {

// Keeps the order of _nearSlot, so comparing the result also checks the order in which neighbours
// are visited.
std::vector<int> NeighbourIndexes(Slot* s) {
    std::vector<int> out;
    for (auto& n : s->_nearSlot) out.push_back(n->_idx);
    return out;
}

TEST(BoardLayout, SlotIndexesNeighboursAndTilesOfA3x3Board) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    VrenBoard* b = g.board();
    ASSERT_EQ(b->_slotParent.size(), 9u);
    struct Case {
        int idx, col, row;
        std::vector<int> near;
    };
    // Neighbours are listed below, right, above, left, and those outside the board are left out.
    // Slot 1 (column 0, row 1) has 2 below, 4 to the right and 0 above, with nothing to its left.
    const Case cases[] = {
        {0, 0, 0, {1, 3}}, {1, 0, 1, {2, 4, 0}},
        {2, 0, 2, {5, 1}}, {4, 1, 1, {5, 7, 3, 1}},  // below, right, above, left
        {6, 2, 0, {7, 3}}, {8, 2, 2, {7, 5}},
    };
    for (const Case& c : cases) {
        Slot* s = g.slot(c.idx);
        EXPECT_EQ(s->_xPos, c.col) << c.idx;
        EXPECT_EQ(s->_yPos, c.row) << c.idx;
        EXPECT_EQ(NeighbourIndexes(s), c.near) << c.idx;
        EXPECT_EQ(s->GetGameObject()->Name(), "Slot_" + std::to_string(c.col) + "x" + std::to_string(c.row));
    }
    // The board starts full: every slot holds a piece and keeps its collider off.
    for (auto& s : b->_slotParent) {
        EXPECT_TRUE(s->_currentBlock);
        EXPECT_FALSE(s->_isEmpty);
        EXPECT_FALSE(s->_collider->Enabled());
    }
}

TEST(BoardLayout, CheckerboardStartsWithTileOneAtTheTopLeftOnEvenAndOddRowCounts) {
    // The colour has to follow column + row, not the slot index. With 4 rows, column 1 starts at
    // index 4, which is even like index 0, yet it needs the other tile; with 3 rows it starts at 3
    // and the index would happen to work.
    for (int rows : {3, 4}) {
        GameTestWorld g;
        GameTestWorld::Put(GameTestWorld::Row(5, 2, rows));
        g.Start(5);
        const auto& tiles = g.board()->_sprSlot;
        auto tileOf = [&](int col, int row) { return g.slot(col * rows + row)->_sprite->sprite; };
        EXPECT_EQ(tileOf(0, 0), tiles[1]) << rows;
        EXPECT_EQ(tileOf(0, 1), tiles[0]) << rows;
        EXPECT_EQ(tileOf(1, 0), tiles[0]) << rows;
        EXPECT_EQ(tileOf(1, 1), tiles[1]) << rows;
    }
}

TEST(BoardLayout, CameraSizeShrinksByAFixedStepPerColumnBelowNine) {
    struct Case {
        int cols;
        float shrink;
    };
    // The step is 0.44 per missing column: 5 columns are 4 short of nine, 4 x 0.44 = 1.76, and 4
    // columns give 5 x 0.44 = 2.2.
    for (Case c : {Case{9, 0}, Case{8, 0.44f}, Case{5, 1.76f}, Case{4, 2.2f}}) {
        GameTestWorld g;
        GameTestWorld::Put(GameTestWorld::Row(5, c.cols, 6));
        g.Start(5);
        float base = g.board()->_defualtCameraSize;
        EXPECT_NEAR(g.board()->_boardCamera->orthographicSize, base - c.shrink, 1e-4) << c.cols;
        EXPECT_NEAR(g.board()->_mainCamera->orthographicSize, base - c.shrink, 1e-4) << c.cols;
    }
}

TEST(BoardLayout, GridIsCentredAboveTheMiddle) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 5, 7));
    g.Start(5);
    engine::Vector3 first = g.slot(0)->GetTransform()->Position();
    // The first and last slots are opposite corners, so the middle between them is the centre of
    // the grid.
    engine::Vector3 last = g.slot(5 * 7 - 1)->GetTransform()->Position();
    EXPECT_NEAR((first.x + last.x) / 2, 0, 1e-4);
    EXPECT_NEAR((first.y + last.y) / 2, 0.6f, 1e-4);
    EXPECT_GT(first.y, last.y);  // row 0 at the top
}

TEST(SpawnWeights, WeightedChoiceTable) {
    struct Case {
        const char* prod;
        double r;
        int expected;
    };
    // r is a fraction of the weight sum. For 0,5,5 the sum is 10: r = 0.49 gives 4.9, still inside
    // the first 5, so index 1; r = 0.5 gives exactly 5, which already belongs to index 2. The
    // comparison is strict, which is why r = 0 skips the leading zero weight.
    const Case cases[] = {
        {"0,5,5", 0.0, 1},  {"0,5,5", 0.49, 1}, {"0,5,5", 0.5, 2},
        {"0,5,5", 0.99, 2}, {"0,5,5", 1.0, 0},  // r equal to the sum: no index, so 0
        {"7", 0.0, 0},      {"7", 0.7, 0},      {"7", 1.0, 0},
        {"", 0.3, 0},       {"75,25", 0.74, 0}, {"75,25", 0.76, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::PickWeighted(c.prod, c.r), c.expected) << c.prod << " " << c.r;
}

TEST(SpawnWeights, AZeroWeightKindNeverSpawns) {
    GameTestWorld g;
    // The weights pair with the ids by position, so kind 2 has weight 0 while 3 and 4 share the
    // draws. The 36 slots give the check many of them.
    GameTestWorld::Put(GameTestWorld::Row(5, 6, 6, "2,3,4", "0,5,5"));
    g.Start(5);
    for (auto& s : g.board()->_slotParent) EXPECT_NE(s->_currentBlock->_idx, 2);
}

TEST(Reservation, TheOnlyFreeSlotTakenByAFlyingPieceLeavesASecondPurchaseUnpaid) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    // The centre becomes the one free slot, so it is known where the bought piece must go.
    g.Clear(4);
    g.hw.Step();
    int before = g.coins();
    g.hud()->OnClickCreateBlock();
    EXPECT_EQ(g.coins(), before - 2);
    EXPECT_FALSE(g.slot(4)->_isEmpty);  // reserved while the piece flies
    EXPECT_FALSE(g.slot(4)->_collider->Enabled());
    // The first purchase cost 2 and raised the price to 4. This one finds no free slot, so neither
    // the coins nor the price may move; a counted purchase would have left the price at 6.
    g.hud()->OnClickCreateBlock();
    EXPECT_EQ(g.coins(), before - 2);
    EXPECT_EQ(g.hud()->_createBlockCoin, 4);
    g.hw.StepSeconds(0.9);
    ASSERT_NE(g.piece(4), nullptr);
    EXPECT_EQ(g.piece(4)->_level, 1);
}

TEST(Reservation, ARefusedPaymentGivesTheSlotBack) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    g.Clear(4);
    g.hw.Step();
    int coins = g.coins();
    // The price is one coin above the balance, so the payment fails although a slot is free. The
    // slot must end up empty with its collider on, or later pieces could not use it.
    g.board()->CreateNewBlock(0, 0, false, 0.8f, true, coins + 1);
    EXPECT_EQ(g.coins(), coins);
    EXPECT_TRUE(g.slot(4)->_isEmpty);
    EXPECT_TRUE(g.slot(4)->_collider->Enabled());
    // Waits out a flight, so a piece that was launched despite the refusal would be noticed.
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.piece(4), nullptr);
}

TEST(PriceLadder, TenPurchasesCost110AndLaterOnesTwentyEach) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 4, 4));
    g.Start(5);
    // Frees as many slots as there are purchases, so no click is refused for lack of room.
    for (int i = 0; i < 12; ++i) g.Clear(i);
    // The amount is added to the balance: with 100 coins from the row, 900 is passed and the
    // balance becomes 1000.
    VrenData::Instance()->UseInGameCoin(1000 - g.coins());
    g.hw.Step();
    std::vector<int> prices;
    for (int i = 0; i < 12; ++i) {
        // Read before the click, because the click itself raises the price for the next one.
        prices.push_back(g.hud()->_createBlockCoin);
        g.hud()->OnClickCreateBlock();
    }
    EXPECT_EQ(prices, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 20}));
    // The first ten prices, 2 to 20, add up to 110 and the last two cost 20 each, which leaves
    // 850.
    EXPECT_EQ(g.coins(), 1000 - 110 - 40);
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.board()->CheckEmpitySlot(), 0);
    EXPECT_EQ(g.hud()->_txtCreateBlockCoin->text, "20");
}

TEST(PriceLadder, TooFewCoinsBuyNothing) {
    GameTestWorld g;
    LevelSpec r = GameTestWorld::Row(5, 3, 3);
    // One coin less than the first price of 2. A slot is freed below, so only the coins can stop
    // the purchase.
    r.coin = 1;
    GameTestWorld::Put(r);
    g.Start(5);
    g.Clear(0);
    g.hw.Step();
    g.hud()->OnClickCreateBlock();
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.coins(), 1);
    EXPECT_TRUE(g.slot(0)->_isEmpty);
    EXPECT_EQ(g.hud()->_createBlockCoin, 2);
}

TEST(Regrouping, QSortsByKindThenHighestLevelInReadingOrderOnceNothingFlies) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 2));
    g.Start(5);
    // Slot index = column x 2 + row.
    g.SetPiece(0, 3, 1);
    g.SetPiece(1, 2, 1);
    g.SetPiece(2, 2, 3);
    g.SetPiece(3, 3, 2);
    g.Clear(4);
    g.SetPiece(5, 2, 2);
    g.hw.Step();
    // The request must wait for this flight: sorting now would move pieces while slot 4 is
    // reserved for the coin.
    g.board()->CreateNewBlock(0, 0, true, 0.4f, false);  // a coin on its way into slot 4
    g.input().PushKeyDown("Q");
    g.hw.Step();
    g.input().PushKeyUp("Q");
    g.hw.Step();
    // Nothing moved while the coin was in the air.
    EXPECT_EQ(g.piece(0)->_idx, 3);
    // Long enough for the coin to land and for the postponed regrouping to finish.
    g.hw.StepSeconds(1.2);
    struct Want {
        int id, level;
    };
    // Reading order: (col 0,row 0)=0, (1,0)=2, (2,0)=4, (0,1)=1, (1,1)=3, (2,1)=5.
    const std::pair<int, Want> want[] = {{0, {1, 1}}, {2, {2, 3}}, {4, {2, 2}},
                                         {1, {2, 1}}, {3, {3, 2}}, {5, {3, 1}}};
    // The sorted sequence is the coin, then kind 2 at levels 3, 2, 1, then kind 3 at levels 2, 1.
    // Laid out row by row it fills slots 0, 2, 4 and then 1, 3, 5.
    for (auto [idx, w] : want) {
        ASSERT_NE(g.piece(idx), nullptr) << idx;
        EXPECT_EQ(g.piece(idx)->_idx, w.id) << idx;
        EXPECT_EQ(g.piece(idx)->_level, w.level) << idx;
        // A moved piece must rest at the centre of its new slot, with the local depth of -1 kept.
        EXPECT_EQ(g.piece(idx)->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, -1})) << idx;
    }
}

TEST(BoardStart, GoalCardsCoinsAndSpawnListComeFromTheRow) {
    GameTestWorld g;
    LevelSpec r = GameTestWorld::Row(5, 4, 4, "2,3,1", "10,10,1");
    // The gap is in the middle on purpose: the third goal has to become the second card, not leave
    // an empty place.
    r.goal_type_2 = 0, r.goal_level_2 = 4, r.goal_cnt_2 = 9;  // id 0: no card
    r.goal_type_3 = 3, r.goal_level_3 = 2, r.goal_cnt_3 = 5;
    r.coin = 7;
    GameTestWorld::Put(r);
    g.Start(5);
    g.hw.StepSeconds(0.3);
    auto& cards = g.board()->_clearBlockList;
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ((std::vector<int>{cards[0]->_idx, cards[0]->_grade, cards[0]->_remainCnt}),
              (std::vector<int>{2, 3, 2}));
    EXPECT_EQ((std::vector<int>{cards[1]->_idx, cards[1]->_grade, cards[1]->_remainCnt}),
              (std::vector<int>{3, 2, 5}));
    EXPECT_EQ(cards[1]->_imgBlock->sprite, "block_3_2");
    EXPECT_EQ(cards[1]->_txtCnt->text, "5");
    EXPECT_EQ(g.coins(), 7);
    EXPECT_EQ(g.hud()->_txtCoin->text, "7");
    EXPECT_EQ(g.board()->_spawnBlockIdx, (std::vector<int>{2, 3, 1}));
    // Nothing has been delivered yet, so cards with counts left must not count as a clear.
    EXPECT_FALSE(GameManager::Instance()->CheckGameClear());
}

}  // namespace

namespace {

// The board operations of the falling-board design, which nothing in the game calls.
TEST(FallingBoard, ABasicPieceGoesIntoAFreeSlotAndAFullBoardTakesNone) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    g.board()->BasicCraeteBlock();
    EXPECT_EQ(g.board()->CheckEmpitySlot(), 0) << "a full board changes nothing";
    g.Clear(4);
    g.hw.Step();
    g.board()->BasicCraeteBlock();
    ASSERT_NE(g.piece(4), nullptr);
    EXPECT_EQ(g.piece(4)->_level, 1);
    EXPECT_FALSE(g.slot(4)->_isEmpty);
    g.hw.Step(3);
    EXPECT_NE(g.piece(4)->GetTransform()->LocalScale().x, 0.4f) << "punched";
}

TEST(FallingBoard, TutorialSetDrawsTheSlotAtTheOrderAndItsPieceAbove) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    g.board()->TutorialSet(g.slot(2), 40);
    EXPECT_EQ(g.slot(2)->_sprite->sortingOrder, 40);
    // One above its slot, so the raised tile does not cover its own piece.
    EXPECT_EQ(g.piece(2)->_sprcImg->sortingOrder, 41);
}

TEST(FallingBoard, ARefillMovesThePiecesAboveDownOneByOneAndFillsTheTopSlot) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    // Column 1 is slots 3 (top), 4 and 5; grade 4 matches none of the grade-1 neighbours.
    g.SetPiece(3, 2, 4);
    // A different kind from the piece above it, so the two cannot match and remove each other when
    // they land.
    g.SetPiece(4, 3, 4);
    // The pointers are kept to show that the same pieces move down, which kind and level alone
    // would not prove.
    Block* top = g.piece(3);
    Block* middle = g.piece(4);
    g.Clear(5);
    g.hw.Step();
    // The gap at the bottom pulls the piece from 4 into 5, then the one from 3 into 4, and the
    // emptied slot 3 is filled anew.
    g.board()->MoveDelayBlock(g.slot(5));
    g.hw.Step();
    EXPECT_EQ(g.piece(5), middle) << "the lowest piece moves first";
    EXPECT_EQ(g.piece(3), top) << "the next one waits 0.1 s";
    g.hw.StepSeconds(0.5);
    EXPECT_EQ(g.piece(5), middle);
    EXPECT_EQ(g.piece(4), top);
    ASSERT_NE(g.piece(3), nullptr) << "the top slot gets a new piece";
    EXPECT_EQ(g.piece(3)->_level, 1);
    EXPECT_EQ(middle->GetTransform()->LocalPosition().x, 0);
    EXPECT_EQ(middle->GetTransform()->LocalPosition().y, 0) << "at its slot's centre";
    EXPECT_EQ(g.board()->CheckEmpitySlot(), 0);

    g.Clear(6);  // a top slot only takes a new piece
    g.hw.Step();
    // No step follows before the check: with nothing above to move, the new piece must be there as
    // soon as the call returns.
    g.board()->MoveDelayBlock(g.slot(6));
    ASSERT_NE(g.piece(6), nullptr);
    EXPECT_EQ(g.piece(7)->_level, 1);
}

TEST(FallingBoard, AMovedPieceRemovesAnEqualNeighbourAFrameAfterItLands) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    // The pieces in slots 3 and 1 are still level 1, so only slots 5 and 7 can match a level 3
    // piece.
    g.SetPiece(4, 2, 3);
    g.SetPiece(5, 2, 3);  // below slot 4, the first neighbour
    g.SetPiece(7, 2, 3);  // right of it: not taken, the first match wins
    EXPECT_EQ(g.board()->CheckNearBlock(g.slot(4)), g.slot(5));
    // Another kind below rules slot 5 out, and the search goes on to the right.
    g.SetPiece(5, 3, 3);
    EXPECT_EQ(g.board()->CheckNearBlock(g.slot(4)), g.slot(7));
    g.SetPiece(7, 2, 2);
    EXPECT_EQ(g.board()->CheckNearBlock(g.slot(4)), nullptr) << "same kind, other level";

    // Restores the match below. Slot 7 stays at level 2, so slot 5 is the only candidate for
    // removal.
    g.SetPiece(5, 2, 3);
    // The Ref turns false once its object is destroyed, so the checks below never touch a dead
    // pointer.
    engine::Ref<Block> neighbour(g.piece(5));
    g.board()->TweenMoveblock(g.piece(4));
    // The piece has moved by now but the removal comes later, so the neighbour must still exist
    // here and be gone a few frames on.
    g.hw.StepSeconds(0.2);
    EXPECT_TRUE(neighbour);
    g.hw.Step(3);
    EXPECT_FALSE(neighbour);
    EXPECT_TRUE(g.slot(5)->_isEmpty) << "the slot is free again";
    EXPECT_NE(g.piece(4), nullptr) << "the moved piece stays";
}

}  // namespace

namespace {

// The constants and the engine's name table must agree, or a lookup by name and one by number
// would reach different layers. The last check goes the other way, from number to name.
TEST(BoardLayout, TheGameNamesItsLayers) {
    GameTestWorld g;  // registers the Game scene
    EXPECT_EQ(engine::Layers::NameToLayer("Slot"), GameLayers::Slot);
    EXPECT_EQ(engine::Layers::NameToLayer("Block"), GameLayers::Block);
    EXPECT_EQ(engine::Layers::NameToLayer("TutorialBlock"), GameLayers::TutorialBlock);
    EXPECT_EQ(engine::Layers::LayerToName(GameLayers::UI), "UI");
}

}  // namespace
