/*
 * Turns the pager by drags and tab taps and checks that page, tab bar and strip position agree.
 * The fixture enters the lobby on page 2 with the pager locked, so a test that wants to move must
 * call Unlock first. Movement is animated, hence the pauses between an input and its checks. The
 * last tests cover the layout of the tab bar, which is driven directly without the pager, and the
 * idle pulse of the play button.
 */
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/PopupSetting.h"
#include "lobby/ScrollManager.h"
#include "lobby/UIBottomMenu.h"
#include "lobby/UIBottomMenuItem.h"
#include "tests/lobby/LobbyTestWorld.h"

namespace vren::test {
namespace {

struct PagerWorld : LobbyTestWorld {
    PagerWorld() { EnterLobby(); }
    ScrollManager* pager() { return lobby()->scManager.Get(); }
    UIBottomMenu* menu() { return lobby()->bottomMenu.Get(); }
    // The first press of the task button unlocks the pager; the task page it opens is closed again.
    void Unlock() {
        lobby()->OnPressTask(false);
        hw.Step();
        CloseTop();
    }
    void CloseTop() {
        if (Popup* top = popups()->CurrentPopup.Get()) top->OnEventClose();
        hw.StepSeconds(1);
    }
    // The drag is centred on x 360, so -400 runs from 560 to 160 and moves the strip towards the
    // next page. The wait lets the strip settle, since the next swipe must start from a resting
    // page.
    void Swipe(float dx) {
        Drag({360 - dx / 2, 700}, {360 + dx / 2, 700});
        hw.StepSeconds(1.5);
    }
    float StripX() { return lobby()->scManager->_scrollPanel->LocalPosition().x; }
};

// A drag longer than 200 units turns one page, page 3 is skipped, a short drag snaps back; the tab bar
// follows the pager.
TEST(LobbyPager, DragsTurnOnePageAtATimeAndSkipTheRankingPage) {
    struct Case {
        std::vector<float> swipes;  // negative: to the left (next page)
        int page;
    };
    // All cases start on page 2. One swipe of -400 would reach page 3 and goes on to 4, and the
    // way back from 4 skips it as well, ending on 2. At both ends a further swipe changes nothing:
    // 2, 1, 0 and again 0 for three swipes to the right.
    for (const Case& c : {Case{{-400}, 4}, Case{{400}, 1}, Case{{-400, 400}, 2}, Case{{400, 400}, 0},
                          Case{{-150}, 2}, Case{{-400, -400}, 4}, Case{{400, 400, 400}, 0}}) {
        PagerWorld t;
        t.Unlock();
        for (float dx : c.swipes) t.Swipe(dx);
        EXPECT_EQ(t.pager()->CurrentPage(), c.page) << c.swipes.size() << " swipes, first " << c.swipes[0];
        EXPECT_EQ(t.menu()->SelectId, c.page);
        EXPECT_EQ(t.lobby()->bottomNaviId, c.page);
        // Pages are 720 units apart, so page 4 puts the strip at -2880. The tolerance of 2 allows
        // for a settling movement that stops just short.
        EXPECT_NEAR(t.StripX(), -720.0f * c.page, 2) << "the strip settles on the page";
    }
}

TEST(LobbyPager, StaysLockedUntilTheTaskButtonIsPressed) {
    PagerWorld t;
    t.Swipe(-400);
    EXPECT_EQ(t.pager()->CurrentPage(), 2);
    t.Tap(t.InLobby("Tab4"));
    t.hw.StepSeconds(1);
    EXPECT_EQ(t.pager()->CurrentPage(), 2) << "the tab bar is locked too";
    t.Tap(t.InLobby("ButtonTask"));
    EXPECT_EQ(t.TopType(), PopupType::PopupTask);
    t.CloseTop();
    t.Swipe(-400);
    EXPECT_EQ(t.pager()->CurrentPage(), 4);
}

TEST(LobbyPager, LinesShiftWithThePage) {
    PagerWorld t;
    auto lines = [&] {
        std::vector<float> x;
        for (auto& l : t.pager()->_lineList) x.push_back(l->AnchoredPosition().x);
        return x;
    };
    // Page 2 has the middle line at -25. After one swipe to page 1 it stands at 25, while the
    // outer lines keep their places.
    EXPECT_EQ(lines(), (std::vector<float>{-205, -25, 205}));
    t.Unlock();
    t.Swipe(400);
    EXPECT_EQ(lines(), (std::vector<float>{-205, 25, 205}));
}

TEST(LobbyTabs, ATabTapTurnsThePagerAndRefreshesTheSettingsPage) {
    PagerWorld t;
    t.Unlock();
    t.Tap(t.InLobby("Tab4"));
    t.hw.StepSeconds(1.5);
    EXPECT_EQ(t.pager()->CurrentPage(), 4);
    EXPECT_FALSE(UIManager::Instance()->IsActiveCoinCurrencyMenuLayer()) << "the bar slides away off Home";
    PopupSetting* page = t.lobby()->tabSetting.Get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->deviceID->text, "0 (Tap to copy)");
    EXPECT_TRUE(page->buttonHome->ActiveSelf());
    EXPECT_FALSE(page->buttonQuit->ActiveSelf());
    // Tapping the id line copies it and the lobby shows the toast for a moment.
    auto* toast = t.InLobby("Toast")->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(toast->alpha, 0);
    t.Tap(t.Find(page->GetGameObject(), "ButtonCopyId"));
    EXPECT_EQ(engine::Device::Of(t.w()).ClipboardText(), "Uid : 0");
    EXPECT_FLOAT_EQ(toast->alpha, 1);
    EXPECT_EQ(t.Find(t.InLobby("Toast"), "Text")->GetComponent<engine::Text>()->text, "Player ID copied.");
    // The toast is fully visible right after the tap and must be gone again within two and a half
    // seconds.
    t.hw.StepSeconds(2.5);
    EXPECT_FLOAT_EQ(toast->alpha, 0);
    t.Tap(t.InLobby("Tab2"));
    t.hw.StepSeconds(1.5);
    EXPECT_EQ(t.pager()->CurrentPage(), 2);
    EXPECT_TRUE(UIManager::Instance()->IsActiveCoinCurrencyMenuLayer());
}

TEST(LobbyTabs, TheSelectedTabAndTheLiteTutorialIgnoreTaps) {
    PagerWorld t;
    t.Unlock();
    int raised = 0;
    t.menu()->DispatchEvent.Add([&](int) { ++raised; });
    // Tab 2 is already selected, so pressing it raises no event. The counter stays at 0 through
    // the tutorial too, and the final press of tab 0 proves that the subscription was working all
    // along.
    t.menu()->ChangeBottomPress(2);
    EXPECT_EQ(raised, 0);
    Popup* tutorial = t.popups()->Create(PopupType::PopupLiteTutorial);
    ASSERT_NE(tutorial, nullptr);
    tutorial->BaseOpen();
    t.menu()->ChangeBottomPress(0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(t.menu()->SelectId, 2);
    t.popups()->CloseAllPopup(false);
    t.hw.Step();
    t.menu()->ChangeBottomPress(0);
    EXPECT_EQ(raised, 1);
}

// The wide selected tab shifts its neighbours: tab 2 gives -300 -180 0 180 300, tab 0 -240 -60 60 180 300.
TEST(LobbyTabs, LayoutPlacesTheWideSelectedTab) {
    PagerWorld t;
    struct Case {
        int selected;
        std::vector<float> x;
        float width;
    };
    // Plain tabs take 120 units and the selected one 240, which fills 4 * 120 + 240 = 720. With
    // tab 0 selected, its centre is -360 + 120 = -240 and the next lies 120 + 60 = 180 further, at
    // -60. The background, 244 wide, reaches slightly beyond its slot.
    for (const Case& c : {Case{2, {-300, -180, 0, 180, 300}, 244}, Case{0, {-240, -60, 60, 180, 300}, 244},
                          Case{4, {-300, -180, -60, 60, 240}, 244}}) {
        t.menu()->ChangeOutPressBottom(c.selected);
        t.hw.StepSeconds(0.5);
        std::vector<float> x;
        for (auto& item : t.menu()->listItems)
            x.push_back(engine::RectOf(item->GetGameObject())->AnchoredPosition().x);
        EXPECT_EQ(x, c.x) << "tab " << c.selected;
        auto& sel = t.menu()->listItems[static_cast<std::size_t>(c.selected)];
        EXPECT_FLOAT_EQ(sel->objbg->SizeDelta().x, c.width);
        EXPECT_TRUE(sel->objOn->ActiveSelf());
        EXPECT_FLOAT_EQ(t.menu()->trSelectBg->AnchoredPosition().x,
                        c.x[static_cast<std::size_t>(c.selected)]);
    }
}

TEST(LobbyIdle, TheUntouchedLobbyPulsesThePlayButtonOnce) {
    PagerWorld t;
    auto* pulse = t.lobby()->objLevel->GetComponent<engine::TweenAnimation>();
    ASSERT_NE(pulse, nullptr);
    // The count runs from the lobby's start, behind the curtain.
    t.hw.StepSeconds(4);
    // The four seconds before the tap make the restart visible: 4 + 9 = 13 seconds would outlast a
    // count that needs no more than 12, yet nothing pulses until the quiet time after the tap
    // itself is long enough.
    t.Tap(engine::Vector2{360, 600});  // on the room: restarts the count
    t.hw.StepSeconds(9);
    EXPECT_FALSE(t.lobby()->isPressEmphasis);
    EXPECT_FALSE(pulse->IsPlaying());
    t.hw.StepSeconds(3);
    EXPECT_TRUE(t.lobby()->isPressEmphasis);
    EXPECT_TRUE(pulse->IsPlaying());
}

}  // namespace
}  // namespace vren::test
