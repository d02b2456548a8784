/*
 * Opens popups from their registered templates in a headless world and drives them the way a
 * player would, with taps, the back key and elapsed time. Each test creates or opens a popup
 * through the manager, hooks up callbacks, steps the clock, and then compares texts, callback
 * order, sound counts and the manager's current popup. Time matters throughout: a sound can start
 * at the tap while the callback waits for the slide out. The last test skips the shared fixture
 * and takes the manager from the boot scene instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BootScene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "tests/ui/PopupTestWorld.h"
#include "ui/PopupCommon.h"
#include "ui/PopupCommonYesNo.h"
#include "ui/PopupLiteTutorial.h"

namespace {

using vren::test::PopupWorld;

class PopupTemplatesTest : public ::testing::Test {
protected:
    PopupWorld pw;
    // A reference into pw, so pw must stay declared before it.
    PopupManager& pm = pw.pm();

    // Runs before every test body, so the templates are in place before the first Create.
    void SetUp() override { RegisterPopupTemplates(pw.w); }

    // The callers use the result without a null check, so the name has to exist in the template.
    engine::GameObject* Find(Popup* p, const char* name) { return p->GetGameObject()->FindDescendant(name); }
    std::string LabelOf(Popup* p, const char* button) {
        return Find(p, button)->GetComponentInChildren<engine::Text>()->text;
    }
    // Taps a button of the popup once its opening has settled.
    void TapButton(Popup* p, const char* button) {
        // Stepping comes first because the opening moves the popup, and a tap needs the button at
        // its final place.
        pw.hw.StepSeconds(1);
        pw.TapObject(Find(p, button));
    }
};

TEST_F(PopupTemplatesTest, EveryFrameworkTypeHasATemplateWithAPopupOnItsRoot) {
    for (PopupType t :
         {PopupType::PopupCommonYesNo, PopupType::PopupCommonInfo, PopupType::PopupConnectionLost,
          PopupType::PopupCrossPromotion, PopupType::PopupLiteTutorial}) {
        // Puts the type's number in the failure message, as all types share the same assertions.
        SCOPED_TRACE(static_cast<int>(t));
        Popup* p = pm.Create(t);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->popupType, t);
        EXPECT_EQ(p->GetGameObject()->Parent(), pm.ParentPopupGroup.Get());
        p->BaseOpen();
        // Closing inside the loop keeps the popups from stacking, so each type starts with none
        // left open by the previous one.
        pm.Close();
    }
    // The daily-mission popup has no template: queuing it changes nothing.
    EXPECT_EQ(pm.Add(PopupType::PopupDailyMission), nullptr);
    EXPECT_TRUE(pm.waitingPopups.empty());
}

// Opens a second popup over the first, then closes both by taps. One shared event list shows which
// callbacks ran and in which order; "info ok" must not turn up in it.
TEST_F(PopupTemplatesTest, TappedButtonsStackCloseAndCallBackWithTheirSounds) {
    Popup* info = pm.OpenCommonPopup(PopupType::PopupCommonInfo, "News", "New episodes have been updated.");
    ASSERT_NE(info, nullptr);
    auto* common = dynamic_cast<PopupCommon*>(info);
    EXPECT_EQ(common->TextTitle->text, "News");
    EXPECT_EQ(common->TextMessage->text, "New episodes have been updated.");
    EXPECT_EQ(LabelOf(info, "ButtonOK"), "OK");
    std::vector<std::string> events;
    info->SetOKEvent([&] { events.push_back("info ok"); })->SetCloseEvent([&] {
        events.push_back("info close");
    });

    // CreateAs only builds the popup; it is shown by Open further down, which leaves room to
    // attach the callback first.
    auto* yesNo = pm.CreateAs<PopupCommonYesNo>(PopupType::PopupCommonYesNo);
    ASSERT_NE(yesNo, nullptr);
    yesNo->SetNegativeEvent([&] { events.push_back("no"); });
    yesNo->Open("Sure?", "Leave the level?", "", "");
    // The covered popup stays alive with its main view switched off until it is on top again.
    EXPECT_FALSE(info->MainView->ActiveSelf());
    EXPECT_EQ(LabelOf(yesNo, "ButtonYes"), "Yes");
    EXPECT_EQ(LabelOf(yesNo, "ButtonNo"), "No");
    // One show sound for each of the two openings. The count reaches 3 below, because returning to
    // the info popup plays it again.
    EXPECT_EQ(pw.Played(SFXIndex::ZoomPopupShow), 2);

    // No: the negative path closes at once, without a sound; the info popup opens again.
    TapButton(yesNo, "ButtonNo");
    EXPECT_EQ(events, (std::vector<std::string>{"no"}));
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 0);
    EXPECT_EQ(pm.CurrentPopup.Get(), info);
    EXPECT_TRUE(info->MainView->ActiveSelf());
    EXPECT_EQ(pw.Played(SFXIndex::ZoomPopupShow), 3);

    // The close button slides the popup out with its sound; then the callback.
    TapButton(info, "ButtonClose");
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 1);
    // Still only "no" in the list: the sound starts with the tap, but the callback waits for the
    // slide out, which the next step lets finish.
    EXPECT_EQ(events.size(), 1u);
    pw.hw.StepSeconds(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"no", "info close"}));
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupNone);
    // The manager must drop its record of both popups, not merely clear the current one.
    EXPECT_TRUE(pm.listOpenedPopupObject.empty());
}

// The two ways out differ: OK raises only the OK callback and is silent, while a tap beside the
// panel takes the close path with its hide sound.
TEST_F(PopupTemplatesTest, OkOfTheConnectionLostPopupAndATapAroundIt) {
    Popup* lost = pw.Open(PopupType::PopupConnectionLost);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(Find(lost, "TextMessage")->GetComponent<engine::Text>()->text,
              "No connection. Please check your network and try again.");
    int oks = 0, closes = 0;
    lost->SetOKEvent([&] { ++oks; })->SetCloseEvent([&] { ++closes; });
    TapButton(lost, "ButtonOK");
    pw.hw.StepSeconds(0.3);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 0);
    EXPECT_EQ(pm.CurrentPopup.Get(), nullptr);

    // The first popup is gone, so a new one is opened and needs its own callback. The counter is
    // still 0 here, so the 1 expected below comes from the blocker tap alone.
    lost = pw.Open(PopupType::PopupConnectionLost);
    lost->SetCloseEvent([&] { ++closes; });
    pw.hw.StepSeconds(1);
    pw.Tap({30, 1250});  // the blocker, above the panel
    pw.hw.StepSeconds(0.3);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 1);
}

TEST_F(PopupTemplatesTest, BackKeyClosesTheTopPopupButNotTheTutorialOverlay) {
    Popup* lost = pw.Open(PopupType::PopupConnectionLost);
    int closes = 0;
    lost->SetCloseEvent([&] { ++closes; });
    auto* tutorial = pm.CreateAs<PopupLiteTutorial>(PopupType::PopupLiteTutorial);
    tutorial->Open(1, 0, 1, "", "Tap here");
    pw.hw.StepSeconds(0.5);
    // The manager reports the key as handled although nothing closes, and the popup under the
    // tutorial must not receive it either.
    EXPECT_TRUE(pm.OnBackKey());
    pw.hw.StepSeconds(0.5);
    EXPECT_EQ(pm.CurrentPopup.Get(), tutorial);
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), 0);

    // The quick path closes without a slide, so the popup below is current again with no step in
    // between.
    tutorial->QuickEventClose();
    EXPECT_EQ(pm.CurrentPopup.Get(), lost);
    // Read after the quick close, which may add a hide sound of its own; the difference below then
    // belongs to the back key alone.
    int hides = pw.Played(SFXIndex::PopupHideAfterClick);
    EXPECT_TRUE(pm.OnBackKey());
    pw.hw.StepSeconds(0.3);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(pw.Played(SFXIndex::PopupHideAfterClick), hides + 1);
    // With no popup left the manager does not take the key.
    EXPECT_FALSE(pm.OnBackKey());
}

class LiteTutorialTest : public PopupTemplatesTest {
protected:
    PopupLiteTutorial* Make() { return pm.CreateAs<PopupLiteTutorial>(PopupType::PopupLiteTutorial); }
    // Lists the direct children that are switched on, in child order. Comparing with a one-name
    // list therefore also proves that the other panels are off.
    std::vector<std::string> ActivePanels(Popup* p) {
        std::vector<std::string> out;
        for (auto& c : p->GetGameObject()->Children())
            if (c->ActiveSelf()) out.push_back(c->Name());
        return out;
    }
};

// The second argument of Open picks the mode: with 0 the first argument names the panel to show,
// with 1 panel "0" is shown at the height chosen by the third argument.
TEST_F(LiteTutorialTest, ShowsTheNumberedPanelOrThePlacedOneForSceneTypeOne) {
    PopupLiteTutorial* t = Make();
    // Taken before Open, to prove that a numbered panel stays where the template put it.
    engine::Vector3 before = t->GetGameObject()->FindChild("3")->GetTransform()->LocalPosition();
    t->Open(3, 0, 1, "unused", "Merge these");
    EXPECT_TRUE(t->DisableBackKey);
    EXPECT_EQ(ActivePanels(t), (std::vector<std::string>{"3"}));
    engine::GameObject* three = t->GetGameObject()->FindChild("3");
    EXPECT_EQ(three->GetTransform()->LocalPosition(), before);
    EXPECT_EQ(three->FindDescendant("TextDesc")->GetComponent<engine::Text>()->text, "Merge these");
    EXPECT_EQ(pm.CurrentPopupType, PopupType::PopupLiteTutorial);
    pm.Close();

    // Positions 1, 2 and 3 give the heights 364, 0 and -364. Position 0 is treated as 1, and 7 as
    // 3.
    struct Case {
        int descPosition;
        float y;
    };
    // Out-of-range positions take the nearest place.
    for (Case c : {Case{1, 364}, Case{2, 0}, Case{3, -364}, Case{0, 364}, Case{7, -364}}) {
        SCOPED_TRACE(c.descPosition);
        // A new popup for each case, so no placement carries over from the one before.
        t = Make();
        t->Open(3, 1, c.descPosition, "", "hint");
        EXPECT_EQ(ActivePanels(t), (std::vector<std::string>{"0"}));
        engine::Vector3 p = t->GetGameObject()->FindChild("0")->GetTransform()->LocalPosition();
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, c.y);
        pm.Close();
    }
}

TEST_F(LiteTutorialTest, HandAnimationAndPointerFollowTheForm) {
    // Types 1 to 6 each have their own state, while 0 and 9 fall back to that of type 1. The first
    // entry spells out std::pair so that the braced entries after it take its type.
    for (auto [type, state] : {std::pair{0, "FXA_Tutorial_Hand_Move_D"},
                               {1, "FXA_Tutorial_Hand_Move_D"},
                               {2, "FXA_Tutorial_Hand_Move_L"},
                               {3, "FXA_Tutorial_Hand_Move_R"},
                               {4, "FXA_Tutorial_Hand_Move_U"},
                               {5, "FXA_Tutorial_Hand_Touch_D"},
                               {6, "FXA_Tutorial_Hand_Touch_U"},
                               {9, "FXA_Tutorial_Hand_Move_D"}})
        EXPECT_STREQ(PopupLiteTutorial::GetAniName(type), state) << type;

    PopupLiteTutorial* t = Make();
    // Hand type 3 selects the Move_R state. The pointer position is a fraction of the screen: 0.25
    // of 720 gives x 180, and 0.75 of 1280 gives y 960.
    t->Open(2, 0, 1, "", "Swipe", 3, engine::Vector3{0.25f, 0.75f, 0});
    engine::GameObject* panel = t->GetGameObject()->FindChild("2");
    EXPECT_EQ(panel->FindDescendant("Tutorial_Hand")->GetComponent<engine::Animator>()->CurrentState(),
              "FXA_Tutorial_Hand_Move_R");
    engine::Vector3 at = panel->FindDescendant("Tutorial")->GetTransform()->Position();
    EXPECT_NEAR(at.x, 180, 0.01);
    EXPECT_NEAR(at.y, 960, 0.01);

    // The position-only form ignores the position.
    pm.Close();
    t = Make();
    panel = t->GetGameObject()->FindChild("2");
    // Read before Open as the reference for the comparison after it.
    engine::Vector3 home = panel->FindDescendant("Tutorial")->GetTransform()->LocalPosition();
    t->Open(2, 0, 1, "", "Swipe", engine::Vector3{0.9f, 0.1f, 0});
    EXPECT_EQ(panel->FindDescendant("Tutorial")->GetTransform()->LocalPosition(), home);

    // Replace shows another panel with the given text, without opening again.
    int shows = pw.Played(SFXIndex::ZoomPopupShow);
    t->Replace(1, 0, 1, "Next");
    EXPECT_EQ(ActivePanels(t), (std::vector<std::string>{"1"}));
    EXPECT_EQ(
        t->GetGameObject()->FindChild("1")->FindDescendant("TextDesc")->GetComponent<engine::Text>()->text,
        "Next");
    EXPECT_EQ(pw.Played(SFXIndex::ZoomPopupShow), shows);
}

}  // namespace

namespace {

// Uses a bare headless world, because PopupWorld brings a manager and here the boot scene has to
// supply it.
TEST(PopupBootSceneTest, TheBootSceneHostsTheManagerForTheWholeRun) {
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    RegisterBootScene(w, BootRoot::Omit);
    RegisterPopupTemplates(w);
    engine::Scene* boot = w.LoadBootScene("Boot");
    ASSERT_NE(boot, nullptr);
    hw.Step();
    PopupManager* pm = PopupManager::Instance();
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pm->GetGameObject()->GetScene(), boot);
    // The blocker stays off while no popup is open; otherwise it would cover the scene.
    EXPECT_FALSE(pm->ObjBackBlocking->ActiveSelf());

    Popup* lost = pm->Create(PopupType::PopupConnectionLost);
    ASSERT_NE(lost, nullptr);
    int oks = 0;
    // The setter returns the popup, so the callback can be attached and the popup opened in one
    // chain.
    lost->SetOKEvent([&] { ++oks; })->BaseOpen();
    hw.StepSeconds(1);
    // Measured only after the opening has had a second to finish, since the button's place on
    // screen changes during the slide.
    auto centre = vren::test::PopupWorld::ScreenCentre(lost->GetGameObject()->FindDescendant("ButtonOK"));
    // Goes in as raw input, so the whole way from the tap through the button to the OK callback is
    // exercised.
    engine::Input::Of(w).PushTap(centre.x, centre.y);
    hw.StepSeconds(0.4);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(pm->CurrentPopup.Get(), nullptr);
}

}  // namespace
