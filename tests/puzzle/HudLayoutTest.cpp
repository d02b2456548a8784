/*
 * Enters levels in a LevelPopupWorld, turns HUD parts, popups and board slots into screen
 * rectangles, and checks that they stay clear of each other or inside their cards. ScreenOf and
 * BoardOf produce the rectangles, Overlap and Inside compare them, and Show prints them when a
 * check fails. The rectangles come from live objects, so a level must be entered, and an opened
 * popup settled, before anything is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "puzzle/UIBlock.h"
#include "tests/puzzle/LevelPopupTestWorld.h"

// Where the HUD's parts sit on the screen of the shipped levels: what a player must see is not covered.
namespace {

using engine::Rect;
using vren::test::LevelPopupWorld;

// A null object gives a default Rect rather than a crash, so a missing object is not reported
// here; callers need their own check for that.
Rect ScreenOf(engine::GameObject* go) {
    return go ? engine::RectOf(go)->ScreenRect() : Rect{};
}

// The comparisons are strict, so parts that merely share an edge do not overlap: one spanning x 0
// to 10 and one starting at x 10 fail on 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A gap of exactly the margin passes: with margin 4, an outer span of 0 to 100 accepts an inner
// span of 4 to 96.
bool Inside(const Rect& inner, const Rect& outer, float margin) {
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
           inner.x + inner.width <= outer.x + outer.width - margin &&
           inner.y + inner.height <= outer.y + outer.height - margin;
}

std::string Show(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// The board's slots on the screen, as the board camera shows them.
Rect BoardOf(LevelPopupWorld& g) {
    // The bounds start inside out, so the first slot point replaces all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& ref : g.board()->_slotParent) {
        Slot* s = ref.Get();
        if (!s) continue;
        // The box spans these points alone; no slot size is added around them.
        engine::Vector2 p = g.SlotPoint(s->_idx);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Rect> GoalCards(LevelPopupWorld& g) {
    std::vector<Rect> out;
    for (auto& card : g.board()->_clearBlockList)
        if (card) out.push_back(ScreenOf(card->GetGameObject()));
    return out;
}

engine::GameObject* GuidePanel(LevelPopupWorld& g, int guide) {
    return g.board()->_trTutorial[guide]->FindDescendant("Panel");
}

TEST(HudLayout, GuidePanelsLeaveTheInfoPanelTheGoalCardsAndTheBoardFree) {
    for (int level : {1, 2}) {
        LevelPopupWorld g;
        g.Enter(level);
        engine::GameObject* info = g.board()->_trBlockDesc.Get();
        // The info panel is switched on by hand so that it is measured whether or not the level
        // shows it at the start.
        info->SetActive(true);
        Rect infoRect = ScreenOf(info), board = BoardOf(g);
        std::vector<Rect> cards = GoalCards(g);
        // With no cards the loop over them would compare nothing and still pass.
        ASSERT_FALSE(cards.empty());
        for (int guide : level == 1 ? std::vector<int>{0, 1} : std::vector<int>{2, 3}) {
            g.board()->_trTutorial[guide]->SetActive(true);
            Rect panel = ScreenOf(GuidePanel(g, guide));
            SCOPED_TRACE("level " + std::to_string(level) + " guide " + std::to_string(guide) + " " +
                         Show(panel));
            // A panel without any area could pass the overlap checks below, so its width is
            // checked as well.
            EXPECT_GT(panel.width, 0);
            EXPECT_FALSE(Overlap(panel, infoRect)) << Show(infoRect);
            EXPECT_FALSE(Overlap(panel, board)) << Show(board);
            for (const Rect& c : cards) EXPECT_FALSE(Overlap(panel, c)) << Show(c);
        }
    }
}

TEST(HudLayout, TheSellGuidesHandDragsFromAPieceToTheSellTargetAndNeverCoversItsText) {
    LevelPopupWorld g;
    g.Enter(2);
    Rect text = ScreenOf(GuidePanel(g, 2));
    Rect sell = ScreenOf(g.hud()->_garbagePos.Get());
    Rect board = BoardOf(g);
    engine::GameObject* hand = g.board()->_finger->FindDescendant("Hand");
    // The two flags collect over the frames, since the finger need not be over the board and the
    // sell target in the same one.
    bool overBoard = false, onSell = false;
    // Two turns of the loop, a frame at a time.
    for (int f = 0; f < 250; ++f) {
        g.hw.Step();
        Rect r = ScreenOf(hand);
        // The finger's own position counts as the tip for what it points at, while the rectangle
        // of its Hand child counts for what it covers.
        engine::Vector3 tip = g.board()->_finger->GetTransform()->Position();
        // An assert ends the test at the first covering frame, instead of repeating the failure
        // for the rest of the loop.
        ASSERT_FALSE(Overlap(r, text)) << "frame " << f << " " << Show(r);
        overBoard = overBoard || board.Contains({tip.x, tip.y});
        onSell = onSell || sell.Contains({tip.x, tip.y});
    }
    EXPECT_TRUE(overBoard);
    EXPECT_TRUE(onSell);
}

TEST(HudLayout, GoalCardCountsAndDoneMarksSitInsideTheirCards) {
    LevelPopupWorld g;
    g.Enter(40);
    ASSERT_EQ(g.board()->_clearBlockList.size(), 4u);
    for (auto& ref : g.board()->_clearBlockList) {
        UIBlock* card = ref.Get();
        Rect box = ScreenOf(card->GetGameObject());
        EXPECT_TRUE(Inside(ScreenOf(card->_txtCnt->GetGameObject()), box, 4)) << Show(box);
        EXPECT_TRUE(Inside(ScreenOf(card->_check.Get()), box, 4)) << Show(box);
        // A done mark large enough to read.
        EXPECT_GE(ScreenOf(card->_check.Get()).width, 40);
    }
}

TEST(HudLayout, TheHammersInfoPanelLeavesTheGoalsTheBoardTheTimerAndTheItemButtonFree) {
    for (int level : {3, 40}) {
        LevelPopupWorld g;
        g.Enter(level);
        // The item button opens the info panel only with an item in stock; with none it offers the
        // pack instead.
        ASSERT_GT(VrenData::Instance()->_levelItem, 0);
        g.hud()->OnClickItem();
        g.OpenedAndSettled();
        ASSERT_EQ(g.TopType(), PopupType::PopupIngameItemInfo);
        Rect panel = ScreenOf(g.Top()->MainView.Get());
        SCOPED_TRACE("level " + std::to_string(level) + " " + Show(panel));
        for (const Rect& c : GoalCards(g)) EXPECT_FALSE(Overlap(panel, c)) << Show(c);
        EXPECT_FALSE(Overlap(panel, BoardOf(g)));
        EXPECT_FALSE(Overlap(panel, ScreenOf(g.hud()->_txtTimer->GetGameObject())));
        // The parent of the count text is measured, so that the whole button is covered by the
        // check and not just its number.
        EXPECT_FALSE(Overlap(panel, ScreenOf(g.hud()->_txtLevelItem->GetGameObject()->Parent())));
    }
}

}  // namespace
