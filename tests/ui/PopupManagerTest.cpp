/*
 * Checks the popup stack, the waiting queue and the shared blocker behind the top popup. Create
 * makes a popup and hides the content of the one below, BaseOpen puts it on the stack as the
 * current one, and a close reopens the one below, or the next in the queue once the stack is
 * empty. The blocker is one object that moves behind whichever popup is on top and takes over that
 * popup's settings. Popups registered as instant finish opening and closing within the call, while
 * the animated ones need stepped time. Closed popups are destroyed on a later step, so raw
 * pointers to them last only until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/input/EventTrigger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/ui/PopupTestWorld.h"
#include "ui/UIManager.h"

namespace {

using vren::test::PopupWorld;
constexpr PopupType kA = PopupType::PopupSetting;
constexpr PopupType kB = PopupType::PopupRating;
constexpr PopupType kC = PopupType::PopupTask;
constexpr PopupType kD = PopupType::PopupEpisodeList;

// Registers four instant popup types for every test, so stack changes can be checked straight
// after a call. Tests about animation register an animated type themselves.
class PopupManagerTest : public ::testing::Test {
protected:
    PopupWorld pw;
    // Refers to the manager inside pw, so pw has to be declared first.
    PopupManager& pm = pw.pm();

    void SetUp() override {
        for (PopupType t : {kA, kB, kC, kD}) pw.RegisterInstant(t);
    }
    engine::GameObject* Blocker() { return pm.ObjBackBlocking.Get(); }
    float BlockerAlpha() { return pm.imageBackBlocking->color.a; }
    // Later siblings are drawn on top, so the blocker has to sit one index lower: blocker at 2,
    // popup at 3. The parents are compared first because indices under different parents say
    // nothing about each other.
    bool BlockerDirectlyBehind(Popup* p) {
        return Blocker()->Parent() == p->GetGameObject()->Parent() &&
               Blocker()->SiblingIndex() + 1 == p->GetGameObject()->SiblingIndex();
    }
};

TEST_F(PopupManagerTest, SecondPopupStacksAndItsCloseReopensTheFirstWithItsOwnBlocker) {
    Popup* a = pw.Open(kA);
    ASSERT_NE(a, nullptr);
    // Turns off the tap listener for the first popup, which differs from what the second one gets,
    // so a restored setting can be told from one left over.
    a->SetBlocking(false, true);
    EXPECT_EQ(pw.Played(SFXIndex::ZoomPopupShow), 1);

    Popup* b = pm.Create(kB);
    ASSERT_NE(b, nullptr);
    // Made but not yet opened: the first hides its content, the blocker moves behind the second.
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(a->MainView->ActiveSelf());
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(BlockerDirectlyBehind(b));
    EXPECT_TRUE(pm.BackCloseEventEnabled());
    EXPECT_EQ(pm.CurrentPopup.Get(), a);

    b->BaseOpen();
    EXPECT_EQ(pm.CurrentPopup.Get(), b);
    EXPECT_EQ(pm.CurrentPopupType, kB);
    EXPECT_EQ(pm.listOpenedPopupObject.size(), 2u);

    // The popup is destroyed by the step near the end, so a tracked reference is used; a raw
    // pointer could not be tested after that.
    engine::Ref<Popup> bRef(b);
    Popup* currentInCallback = nullptr;
    bool bClosedInCallback = false;
    b->SetOKEvent([&] {
        currentInCallback = pm.CurrentPopup.Get();
        bClosedInCallback = bRef->IsClosed() && !bRef->GetGameObject()->ActiveSelf();
    });
    b->OnEventOK();

    // The callback ran after the close, with the first popup already reopened.
    EXPECT_EQ(currentInCallback, a);
    EXPECT_TRUE(bClosedInCallback);
    EXPECT_TRUE(a->MainView->ActiveSelf());
    // One sound for the first popup, one for the second and one more for the reopening of the
    // first make three.
    EXPECT_EQ(pw.Played(SFXIndex::ZoomPopupShow), 3);
    EXPECT_EQ(pm.listOpenedPopupObject.size(), 1u);
    EXPECT_TRUE(BlockerDirectlyBehind(a));
    EXPECT_FALSE(pm.BackCloseEventEnabled());  // the first popup's own settings
    EXPECT_TRUE(Blocker()->ActiveSelf());
    // Destruction completes on the step, after which the reference reads as empty.
    pw.hw.Step();
    EXPECT_FALSE(bRef);
}

TEST_F(PopupManagerTest, QueuedRequestsOpenOneAtATimeInOrderOnceTheStackEmpties) {
    std::vector<PopupType> opened;
    // Reports only popups that come out of the queue, so the first one, which Add opens at once on
    // an empty stack, is not recorded.
    pm.OnWaitingPopupEvent = [&](PopupType t) { opened.push_back(t); };

    Popup* a = pm.Add(kA);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pm.CurrentPopup.Get(), a);
    EXPECT_EQ(pm.Add(kB), nullptr);
    EXPECT_EQ(pm.Add(kC), nullptr);
    EXPECT_EQ(pm.Add(kB), nullptr);  // not merged
    EXPECT_EQ(pm.waitingPopups.size(), 3u);
    // The type on top is handed back, not queued.
    EXPECT_EQ(pm.Add(kA), a);
    EXPECT_EQ(pm.waitingPopups.size(), 3u);

    // A popup made directly goes on top; its close returns to the first, not to the queue.
    pw.Open(kD);
    pm.Close();
    EXPECT_EQ(pm.CurrentPopup.Get(), a);
    EXPECT_TRUE(opened.empty());

    std::vector<PopupType> seen;
    // The first close removes the opening popup and brings up kB, the next two bring up kC and the
    // second kB, and the fourth leaves nothing.
    for (int i = 0; i < 4; ++i) {
        pm.Close();
        seen.push_back(pm.CurrentPopupType);
        EXPECT_LE(pm.listOpenedPopupObject.size(), 1u);
    }
    EXPECT_EQ(seen, (std::vector<PopupType>{kB, kC, kB, PopupType::PopupNone}));
    EXPECT_EQ(opened, (std::vector<PopupType>{kB, kC, kB}));
    EXPECT_TRUE(pm.waitingPopups.empty());
}

TEST_F(PopupManagerTest, ATypeWithoutTemplateChangesNothing) {
    Popup* a = pw.Open(kA);
    // Lets the blocker finish fading in, so the alpha check at the end compares with a settled
    // 0.5.
    pw.hw.StepSeconds(0.5);
    // The child count would reveal an object made for the failed request and left behind in the
    // group.
    std::size_t children = pm.ParentPopupGroup->ChildCount();
    EXPECT_EQ(pm.Create(PopupType::PopupGamePlay), nullptr);
    // Add also returns null when it queues a request, so the queue is checked separately below.
    EXPECT_EQ(pm.Add(PopupType::PopupGamePlay), nullptr);
    EXPECT_EQ(pm.OpenCommonPopup(PopupType::PopupGamePlay, "t", "m"), nullptr);
    EXPECT_EQ(pm.CurrentPopup.Get(), a);
    EXPECT_TRUE(a->MainView->ActiveSelf());
    EXPECT_TRUE(pm.waitingPopups.empty());
    EXPECT_EQ(pm.ParentPopupGroup->ChildCount(), children);
    EXPECT_FLOAT_EQ(BlockerAlpha(), 0.5f);
}

TEST_F(PopupManagerTest, CreatingTheTypeOnTopReplaysItsOpeningAndOneCloseRemovesBoth) {
    Popup* a = pw.Open(kA);
    Popup* b = pw.Open(kB);
    int shows = pw.Played(SFXIndex::ZoomPopupShow);
    // Returns the popup already on top instead of a second copy. Opening it again still adds an
    // entry, so the list holds a, b, b.
    Popup* again = pm.Create(kB);
    EXPECT_EQ(again, b);
    again->BaseOpen();
    EXPECT_EQ(pw.Played(SFXIndex::ZoomPopupShow), shows + 1);
    EXPECT_EQ(pm.listOpenedPopupObject.size(), 3u);

    pm.Close();
    EXPECT_EQ(pm.CurrentPopup.Get(), a);
    // Both entries of the repeated popup go with one close, leaving only the first popup. If one
    // stayed, the list would refer to a closed popup.
    EXPECT_EQ(pm.listOpenedPopupObject.size(), 1u);
    EXPECT_TRUE(a->MainView->ActiveSelf());
}

TEST_F(PopupManagerTest, CreateFinishesAPendingOkAnimationFirstAndItsLateEndClosesNothing) {
    pw.Register(PopupType::PopupGameQuit);  // animated
    Popup* a = pw.Open(kA);
    Popup* q = pw.Open(PopupType::PopupGameQuit);
    std::vector<std::string> order;
    q->SetOKEvent([&] { order.push_back("ok:" + std::to_string(static_cast<int>(pm.CurrentPopupType))); });
    // Lets the opening animation end before OK is pressed, so the slide under way afterwards is
    // the closing one.
    pw.hw.StepSeconds(0.6);
    q->OnEventOK();
    pw.hw.StepSeconds(0.1);  // mid slide
    EXPECT_EQ(pm.CurrentPopup.Get(), q);

    // Forces the pending close to its end before making the new popup. The OK callback therefore
    // runs inside this call, with the popup below already current, and its entry comes before
    // "created".
    Popup* b = pm.Create(kB);
    order.push_back("created");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"ok:" + std::to_string(static_cast<int>(kA)), "created"}));
    // The popup below was reopened by that close and is hidden again for the new one.
    EXPECT_EQ(pm.CurrentPopup.Get(), a);
    EXPECT_FALSE(a->MainView->ActiveSelf());
    b->BaseOpen();
    // Runs well past the time at which the interrupted slide would have ended. A late end would
    // add to the order or take the new popup off the stack.
    pw.hw.StepSeconds(1);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(pm.CurrentPopup.Get(), b);
    EXPECT_EQ(pm.listOpenedPopupObject.size(), 2u);
}

TEST_F(PopupManagerTest, ClosingTheLastPopupFadesTheBlockerOutAndANewPopupStopsTheFade) {
    pw.Open(kA);
    EXPECT_TRUE(Blocker()->ActiveSelf());
    pw.hw.StepSeconds(0.22);
    EXPECT_FLOAT_EQ(BlockerAlpha(), 0.5f);

    pm.Close();
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupNone);
    EXPECT_EQ(pm.CurrentPopup.Get(), nullptr);
    // The manager's state is cleared at once, while the blocker itself stays active until its fade
    // is done.
    EXPECT_FALSE(pm.IsActive);
    pw.hw.StepSeconds(0.1);
    EXPECT_TRUE(Blocker()->ActiveSelf());
    EXPECT_GT(BlockerAlpha(), 0.0f);
    // The fade has now had 0.1 + 0.24 = 0.34 s, enough to reach zero, and the blocker is switched
    // off at its end.
    pw.hw.StepSeconds(0.24);
    EXPECT_FLOAT_EQ(BlockerAlpha(), 0.0f);
    EXPECT_FALSE(Blocker()->ActiveSelf());

    pw.Open(kA);
    pm.Close();
    // Stops partway through the fade-out, so the next popup opens while it is still running. If
    // the fade were not stopped, its end would switch the blocker off under the new popup.
    pw.hw.StepSeconds(0.1);
    Popup* b = pw.Open(kB);
    pw.hw.StepSeconds(0.5);
    EXPECT_TRUE(Blocker()->ActiveSelf());
    EXPECT_FLOAT_EQ(BlockerAlpha(), 0.5f);
    EXPECT_TRUE(BlockerDirectlyBehind(b));
}

// A tap closes the popup only if the popup accepts it and the blocker's listener is on; each
// refusing case turns off just one of the two.
struct BlockerTapCase {
    const char* name;
    bool useClosingByBlocker;
    bool touchBlock;
    bool closes;
};

TEST_F(PopupManagerTest, ATapOnTheBlockerClosesThroughTheClosePathOnlyWhenBothAllowIt) {
    const BlockerTapCase cases[] = {
        {"both on", true, true, true},
        {"popup refuses", false, true, false},
        {"listener off", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Popup* below = pw.Open(kA);
        // Create is used without opening, so that both settings and the close callback are in
        // place before BaseOpen.
        Popup* p = pm.Create(kB);
        p->UseClosingByBlocker = c.useClosingByBlocker;
        p->SetBlocking(c.touchBlock, true);
        int closed = 0;
        p->SetCloseEvent([&] { ++closed; });
        p->BaseOpen();
        pw.hw.StepSeconds(0.3);
        // The world is shared by all cases, so the sound is counted as a difference from here.
        int hides = pw.Played(SFXIndex::PopupHideAfterClick);
        pw.Tap({20, 20});  // outside the panel, on the blocker
        pw.hw.StepSeconds(0.4);
        EXPECT_EQ(closed, c.closes ? 1 : 0);
        EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), hides + (c.closes ? 1 : 0));
        EXPECT_EQ(pm.CurrentPopup.Get(), c.closes ? below : p);
        // A tap on the panel itself never reaches the blocker.
        if (!c.closes) {
            pw.TapObject(p->MainView.Get());
            pw.hw.StepSeconds(0.4);
            EXPECT_EQ(closed, 0);
        }
        // Empties the stack without running close callbacks, and the step after it destroys the
        // popups, so the next case starts with nothing open.
        pm.CloseAllPopup(false);
        pw.hw.Step();
    }
}

TEST_F(PopupManagerTest, APopupWithoutBackdropLeavesTheBlockerOffButKeepsItsTapListenerSetting) {
    // Registers kC again in place of the instant version from the fixture, with its backdrop
    // turned off.
    pw.Register(kC, [](Popup& p) {
        p.ShowOpenCloseTweenEffect = false;
        p.DoBackBlur = false;
    });
    pw.Open(kA);
    pw.Open(kC);
    EXPECT_FALSE(Blocker()->ActiveSelf());
    EXPECT_TRUE(pm.BackCloseEventEnabled());
    pm.SetBlocking(pm.CurrentPopup.Get(), false, false);
    EXPECT_FALSE(pm.BackCloseEventEnabled());
    // Closing the popup without a backdrop hands the blocker back to the first popup, which does
    // show one.
    pm.Close();
    EXPECT_TRUE(Blocker()->ActiveSelf());
}

// With a, b, c at 0, 1, 2 and the blocker at 3, getting behind b means index 1, which pushes b to
// 2. With the blocker at 0 and b at 2, the index is again 1, because a drops to 0 when the blocker
// leaves the front. The right index thus depends on which side the blocker comes from.
TEST_F(PopupManagerTest, TheBlockerGoesDirectlyBehindItsPopupFromEitherSide) {
    Popup* a = pw.Open(kA);
    Popup* b = pw.Open(kB);
    Popup* c = pw.Open(kC);
    ASSERT_TRUE(BlockerDirectlyBehind(c));
    // From after the popup (where "index - 1" would land one too low) and from the front.
    for (int from : {static_cast<int>(pm.ParentPopupGroup->ChildCount()) - 1, 0}) {
        Blocker()->SetSiblingIndex(from);
        pm.SetBlocking(a, true, true);
        EXPECT_TRUE(BlockerDirectlyBehind(a)) << from;
        Blocker()->SetSiblingIndex(from);
        pm.SetBlocking(b, true, true);
        EXPECT_TRUE(BlockerDirectlyBehind(b)) << from;
    }
}

TEST_F(PopupManagerTest, CloseAllLeavesNothingOpenAndDropsTheQueueOfTheSceneBeingLeft) {
    std::vector<std::string> closes;
    for (PopupType t : {kA, kB, kC}) {
        Popup* p = pw.Open(t);
        // The type is captured by value because the callback may run after this loop round has
        // ended.
        p->SetCloseEvent([&closes, t] { closes.push_back(std::to_string(static_cast<int>(t))); });
    }
    // Goes to the queue because popups are open; closing everything must drop it instead of
    // letting it open on the emptied stack.
    pm.Add(kD);
    ASSERT_EQ(pm.waitingPopups.size(), 1u);

    pm.CloseAllPopup(false);
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(pm.listOpenedPopupObject.empty());
    EXPECT_EQ(pm.CurrentPopup.Get(), nullptr);
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupNone);
    EXPECT_FALSE(pm.IsActive);
    EXPECT_TRUE(pm.waitingPopups.empty());
    pw.hw.StepSeconds(0.4);
    EXPECT_FALSE(Blocker()->ActiveSelf());
    // Only the blocker is left in the group: the queued popup never came up off the stack.
    EXPECT_EQ(pm.ParentPopupGroup->ChildCount(), 1u);

    for (PopupType t : {kA, kB, kC}) {
        Popup* p = pw.Open(t);
        p->SetCloseEvent([&closes, t] { closes.push_back(std::to_string(static_cast<int>(t))); });
    }
    // With true the close callbacks do run, from the top of the stack down: kC, kB, kA.
    pm.CloseAllPopup(true);
    EXPECT_EQ(closes, (std::vector<std::string>{std::to_string(static_cast<int>(kC)),
                                                std::to_string(static_cast<int>(kB)),
                                                std::to_string(static_cast<int>(kA))}));
}

// Runs a callback in its per-frame hook, before that frame's tweens.
class FrameHook : public engine::Component {
public:
    std::function<void()> fn;

protected:
    void OnFrame() override {
        if (fn) fn();
    }
};

TEST_F(PopupManagerTest, CloseAllDuringACloseAnimationLeavesNoLateCloseForTheNextPopup) {
    pw.Register(PopupType::PopupGameQuit);  // animated
    auto* hook = pw.w.CreateGameObject("hook")->AddComponent<FrameHook>();
    // Closes the popup with its slide and counts frames until its close callback; with closeAllAt set,
    // closes everything in the per-frame hook of that frame and opens another popup at once.
    auto run = [&](int closeAllAt, Popup** next) {
        pw.Open(kA);
        Popup* q = pw.Open(PopupType::PopupGameQuit);
        int closeEvents = 0;
        q->SetCloseEvent([&] { ++closeEvents; });
        pw.hw.StepSeconds(0.6);
        q->OnEventClose();
        int frame = 0;
        hook->fn = [&] {
            // Frames count from 1, so a closeAllAt of -1 never matches and that run only measures
            // how long the slide takes.
            if (++frame != closeAllAt) return;
            pm.CloseAllPopup(false);
            *next = pw.Open(kB);
        };
        for (int i = 0; i < 30 && closeEvents == 0; ++i) pw.hw.Step();
        // The callback refers to local variables of this run, so it has to be cleared before the
        // run returns.
        hook->fn = nullptr;
        pw.hw.StepSeconds(0.5);
        // The measuring run returns the frame in which the close callback came; the other returns
        // how often the callback ran, which should be 0.
        return closeAllAt < 0 ? frame : closeEvents;
    };
    Popup* next = nullptr;
    int slideEndFrame = run(-1, &next);
    // The slide has to span more than one frame, otherwise there is no running animation to
    // interrupt.
    ASSERT_GT(slideEndFrame, 1);
    pm.CloseAllPopup(false);
    pw.hw.Step();

    // The slide's end lands in the frame where the closed popup still exists; it must not close the next.
    EXPECT_EQ(run(slideEndFrame, &next), 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pm.CurrentPopup.Get(), next);
    EXPECT_EQ(pm.listOpenedPopupObject.size(), 1u);
}

TEST_F(PopupManagerTest, CoinShopOpensBehindTheStarterPackOnlyInTheGameScene) {
    pw.RegisterInstant(PopupType::PopupShopCoin);
    pw.RegisterInstant(PopupType::PopupStarterPack);
    auto* scenes = SceneControlManager::Instance();
    // The starter pack's period running, as its icon starts it.
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->enableStarterPack = true;
    player->StartStarterPack();
    ASSERT_TRUE(player->IsStarterPackAvailable());
    auto* ui = UIManager::Instance();
    auto* plus = engine::CreateUIObject(pw.w, "Plus")->AddComponent<engine::Button>();
    // Starts disabled, so finding it enabled later shows that closing the shop switched it on.
    plus->interactable = false;
    ui->buttonAddCoin = plus;

    scenes->CurrentSceneType = SceneType::Game;
    pm.OpenPopupShopCoin();
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupStarterPack);
    // Closing the starter pack uncovers the shop, and the add-coin button stays disabled until the
    // shop is closed too.
    pm.CurrentPopup->OnEventClose();
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupShopCoin);
    EXPECT_FALSE(plus->interactable);
    pm.CurrentPopup->OnEventClose();
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupNone);
    EXPECT_TRUE(plus->interactable);

    scenes->CurrentSceneType = SceneType::Lobby;
    // The pack is still available here, so it is the scene alone that keeps it from appearing. The
    // last part goes back to the game scene with the pack bought, which tests the other condition.
    pm.OpenPopupShopCoin();
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupShopCoin);
    pm.Close();
    scenes->CurrentSceneType = SceneType::Game;
    player->PurchasedStarterPack();
    ASSERT_FALSE(player->IsStarterPackAvailable());
    pm.OpenPopupShopCoin();
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupShopCoin);
}

TEST_F(PopupManagerTest, ExceptionPopupHoldsWithNoPopupOrATutorialOnTop) {
    pw.RegisterInstant(PopupType::PopupLiteTutorial);
    pw.RegisterInstant(PopupType::PopupLiteTutorialB);
    EXPECT_TRUE(pm.ExceptionPopup());
    pw.Open(kA);
    EXPECT_FALSE(pm.ExceptionPopup());
    pw.Open(PopupType::PopupLiteTutorial);
    EXPECT_TRUE(pm.ExceptionPopup());
    // Takes the first tutorial off, so the second type is judged on its own above the ordinary
    // popup.
    pm.Close();
    pw.Open(PopupType::PopupLiteTutorialB);
    EXPECT_TRUE(pm.ExceptionPopup());
}

TEST_F(PopupManagerTest, BackKeyGoesToTheTopPopupUnlessItRefusesIt) {
    EXPECT_FALSE(pm.OnBackKey());
    Popup* a = pw.Open(kA);
    Popup* b = pw.Open(kB);
    int closed = 0;
    b->SetCloseEvent([&] { ++closed; });
    b->SetDisableBackKey();
    // A refusing popup still uses up the key: the result is true although nothing closes. False
    // comes back only when no popup is open.
    EXPECT_TRUE(pm.OnBackKey());
    EXPECT_EQ(pm.CurrentPopup.Get(), b);
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 0);
    b->DisableBackKey = false;
    EXPECT_TRUE(pm.OnBackKey());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 1);
    EXPECT_EQ(pm.CurrentPopup.Get(), a);
}

TEST_F(PopupManagerTest, LobbyArrangementKeepsTheImportantPopupsAndDestroysTheRest) {
    std::vector<Popup*> made;
    for (auto [t, prio, important] : {std::tuple{kA, 3, false}, {kB, 1, true}, {kC, 2, false}}) {
        Popup* p = pm.Create(t, nullptr, true);
        p->PriorityAtLobby = prio;
        p->ImportantPriorityAtLobby = important;
        p->BaseOpen();
        made.push_back(p);
    }
    // No step follows, so the popup closed here still exists and its raw pointer can be read
    // below.
    pm.ShowArrangedPopupAtLobby();
    // One important popup, filled up to two with the next by priority (kC at 2); kA goes.
    EXPECT_TRUE(made[0]->IsClosed());
    EXPECT_FALSE(made[1]->IsClosed());
    EXPECT_FALSE(made[2]->IsClosed());
    EXPECT_EQ(pm.listOpenedPopupObject.size(), 2u);
    // The two that stay keep their order, so kC, opened after kB, is on top and shows its content.
    EXPECT_EQ(pm.CurrentPopup.Get(), made[2]);
    EXPECT_TRUE(made[2]->MainView->ActiveSelf());
    EXPECT_TRUE(pm.listPriorityPopupAtLobby.empty());
}

}  // namespace
