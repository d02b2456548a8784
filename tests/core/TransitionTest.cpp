/*
 * Checks the boot scene's two overlays by stepping a headless world frame by frame: the scene
 * change overlay with its closing and opening halves, and the modal veil with its fades. Run
 * starts a half on the scene manager and hands back a flag, and FramesUntil steps until that flag
 * is set. Durations are asserted as counts of 0.02 s frames, so a change to the step length or to
 * an effect's duration changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BootScene.h"
#include "core/SceneControlManager.h"
#include "core/UIModalLoading.h"
#include "core/UISceneLoading.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

using engine::Color;
using engine::GameObject;

namespace {

// Takes the routine by value so that the wrapper's own frame keeps it alive across suspensions.
// The flag is written in the same resume in which the inner routine ends, so done must still point
// to a live bool then.
engine::Routine Track(engine::Routine r, bool* done) {
    co_await std::move(r);
    *done = true;
}

// The real boot scene; the overlay's routines run on the scene manager's object, as switches run them.
class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBootScene(w, BootRoot::Omit);
        w.LoadBootScene("Boot");
        scm = SceneControlManager::Instance();
        overlay = scm->sceneChangeLoading.Get();
        ASSERT_NE(overlay, nullptr);
        hw.Step();
    }
    // Starts a half and returns its completion flag.
    bool* Run(engine::Routine r) {
        // Each flag has its own allocation, so pointers returned earlier stay valid when the
        // vector grows.
        flags.push_back(std::make_unique<bool>(false));
        scm->StartRoutine(Track(std::move(r), flags.back().get()));
        return flags.back().get();
    }
    // Frames until the flag is set.
    int FramesUntil(bool* done, int max = 1000) {
        // Returns 0 if the flag is already set. The limit keeps a routine that never ends from
        // hanging the test; the result is then max.
        int n = 0;
        while (!*done && n < max) {
            hw.Step();
            ++n;
        }
        return n;
    }
    // The effect's enum value is the index into ObjectPanels, so the two must keep the same order.
    GameObject* Panel(SceneChangeEffect e) { return overlay->ObjectPanels[static_cast<int>(e)].Get(); }
    bool OverlayShown() { return overlay->GetGameObject()->ActiveSelf(); }
    std::vector<std::string> Played() { return hw.sound().played; }

    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    SceneControlManager* scm = nullptr;
    UISceneLoading* overlay = nullptr;
    std::vector<std::unique_ptr<bool>> flags;
};

TEST_F(TransitionTest, BootBuildsFourHiddenPanelsEachUnderACanvasGroup) {
    EXPECT_FALSE(OverlayShown());
    for (int i = 0; i < 4; ++i) {
        GameObject* p = overlay->ObjectPanels[i].Get();
        ASSERT_NE(p, nullptr) << i;
        EXPECT_NE(p->GetComponent<engine::CanvasGroup>(), nullptr) << i;
    }
    EXPECT_NE(Panel(SceneChangeEffect::Color)->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(Panel(SceneChangeEffect::PaintRoller)->GetComponent<engine::Animator>(), nullptr);
    auto* curtain = Panel(SceneChangeEffect::Curtain)->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(curtain, nullptr);
    EXPECT_TRUE(curtain->HasAnimation("Close"));
    EXPECT_TRUE(curtain->HasAnimation("Open"));
    EXPECT_EQ(overlay->CurrentAlpha(), -1) << "no panel shown yet";
}

TEST_F(TransitionTest, NoneShowsNothingAndItsOpeningHalfDependsOnThePanelLastShown) {
    bool* closed = Run(overlay->StartSceneChangeEffect(SceneChangeEffect::None, Color::Black()));
    EXPECT_TRUE(*closed) << "ends at once";
    EXPECT_FALSE(OverlayShown());
    bool* opened = Run(overlay->FadeOut(nullptr));
    EXPECT_TRUE(*opened) << "no panel ever shown: the overlay is just deactivated";
    EXPECT_FALSE(OverlayShown());

    // Once a panel was shown, a later None switch fades that panel from full alpha over 0.8 s.
    FramesUntil(Run(overlay->StartSceneChangeEffect(SceneChangeEffect::Color, Color(1, 0, 0, 1))));
    FramesUntil(Run(overlay->FadeOut(nullptr)));
    ASSERT_FALSE(OverlayShown());
    EXPECT_TRUE(*Run(overlay->StartSceneChangeEffect(SceneChangeEffect::None, Color::Black())));
    EXPECT_FALSE(OverlayShown()) << "closing with None shows nothing";
    bool* fade = Run(overlay->FadeOut(nullptr));
    // The fade starts inside Run, before any frame is stepped, so full alpha can be read at once.
    EXPECT_FLOAT_EQ(overlay->CurrentAlpha(), 1);
    hw.Step(20);
    EXPECT_NEAR(overlay->CurrentAlpha(), 0.5f, 0.01f);
    // Each frame takes off 0.02 / 0.8 = 0.025. The 20 frames above bring alpha to 0.5, 20 more
    // bring it to 0, and one further frame ends the routine.
    EXPECT_EQ(FramesUntil(fade), 21) << "0.8 s plus the frame on which alpha reaches 0";
}

TEST_F(TransitionTest, FirstLoadFadesInThenTakesTheLoadingScreenAlongAndDestroysIt) {
    bool* closed = Run(overlay->StartSceneChangeEffect(SceneChangeEffect::FirstLoad, Color::Black()));
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Panel(SceneChangeEffect::FirstLoad)->ActiveSelf());
    EXPECT_FALSE(Panel(SceneChangeEffect::Color)->ActiveSelf());
    EXPECT_FLOAT_EQ(overlay->CurrentAlpha(), 0);
    // Alpha rises by 0.02 / 0.6 = 1/30 a frame, so 15 frames reach one half.
    hw.Step(15);
    EXPECT_NEAR(overlay->CurrentAlpha(), 0.5f, 0.01f);
    // Summed 0.02 s steps may fall a hair short of 0.6 s, so the clamp can take one frame more.
    EXPECT_NEAR(FramesUntil(closed), 15, 1) << "0.6 s in all";
    EXPECT_FLOAT_EQ(overlay->CurrentAlpha(), 1);

    GameObject* screen = engine::CreateUIObject(w, "LoadingScreen");
    auto* screenGroup = screen->AddComponent<engine::CanvasGroup>();
    // The reference turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> screenRef(screen);
    bool* opened = Run(overlay->FadeOut(screen));
    hw.Step(20);
    EXPECT_NEAR(screenGroup->alpha, 0.5f, 0.01f) << "the loading screen fades with the overlay";
    EXPECT_NEAR(overlay->CurrentAlpha(), 0.5f, 0.01f);
    FramesUntil(opened);
    // One more frame is stepped so that a destruction deferred to the end of a frame has taken
    // place before the check.
    hw.Step();
    EXPECT_FALSE(screenRef) << "destroyed after the fade";
    EXPECT_FALSE(OverlayShown());
}

TEST_F(TransitionTest, ALoadingScreenWithoutAGroupIsNeitherFadedNorDestroyed) {
    FramesUntil(Run(overlay->StartSceneChangeEffect(SceneChangeEffect::FirstLoad, Color::Black())));
    // This screen gets no CanvasGroup, so there is no alpha to fade; the opening half then leaves
    // the object alone and still hides the overlay.
    GameObject* screen = engine::CreateUIObject(w, "LoadingScreen");
    engine::Ref<GameObject> screenRef(screen);
    FramesUntil(Run(overlay->FadeOut(screen)));
    hw.Step();
    EXPECT_TRUE(screenRef);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FALSE(OverlayShown());

    // The curtain's opening half follows the same rule.
    FramesUntil(Run(overlay->StartSceneChangeEffect(SceneChangeEffect::Curtain, Color::Black())));
    FramesUntil(Run(overlay->FadeOutForCurtain(screen)));
    hw.Step();
    EXPECT_TRUE(screenRef);
}

TEST_F(TransitionTest, ColourFadeColoursItsImage) {
    bool* closed = Run(overlay->StartSceneChangeEffect(SceneChangeEffect::Color, Color(0.2f, 0.4f, 0.6f, 1)));
    EXPECT_EQ(Panel(SceneChangeEffect::Color)->GetComponent<engine::Image>()->color,
              Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_NEAR(FramesUntil(closed), 30, 1);
    // Drawn: the whole screen takes the colour.
    engine::Texture frame = engine::SceneRenderer::Capture(w);
    // Two points far apart stand for the whole screen. Pack turns the expected colour into the
    // same pixel format, so the comparison can be exact.
    EXPECT_EQ(frame.At(10, 10), engine::Texture::Pack(Color(0.2f, 0.4f, 0.6f, 1)));
    EXPECT_EQ(frame.At(700, 1270), engine::Texture::Pack(Color(0.2f, 0.4f, 0.6f, 1)));
}

TEST_F(TransitionTest, CurtainClosesAndOpensWithItsSounds) {
    auto* curtain = Panel(SceneChangeEffect::Curtain)->GetComponent<engine::SkeletonAnimation>();
    bool* closed = Run(overlay->StartSceneChangeEffect(SceneChangeEffect::Curtain, Color::Black()));
    EXPECT_EQ(Played(), (std::vector<std::string>{"sfx_curtain_close"}));
    EXPECT_FLOAT_EQ(overlay->CurrentAlpha(), 1);
    // The track entry is dereferenced below, so a missing one must end the test here.
    ASSERT_TRUE(curtain->GetCurrent(0));
    EXPECT_EQ(curtain->GetCurrent(0)->animation, "Close");
    EXPECT_FALSE(curtain->GetCurrent(0)->loop);
    EXPECT_FLOAT_EQ(curtain->color.a, 0) << "hidden on its first frame";
    hw.Step();
    EXPECT_FLOAT_EQ(curtain->color.a, 1);
    // 1.7 s is 85 frames of 0.02 s. The frame on which the curtain was still hidden has already
    // been stepped above, so the closing half takes 86 in all.
    EXPECT_EQ(FramesUntil(closed), 85) << "one frame, then 1.7 s";

    bool* opened = Run(overlay->FadeOutForCurtain(nullptr));
    // The played list accumulates over the test, so the closing sound is still in front.
    EXPECT_EQ(Played(), (std::vector<std::string>{"sfx_curtain_close", "sfx_curtain_open"}));
    EXPECT_EQ(curtain->GetCurrent(0)->animation, "Open");
    EXPECT_TRUE(OverlayShown());
    // Opening has no hidden first frame, so the count is 85 from the start.
    EXPECT_EQ(FramesUntil(opened), 85);
    EXPECT_FALSE(OverlayShown()) << "the overlay hides once the curtain has opened";
}

TEST_F(TransitionTest, PaintRollerPaintsForOneAndAHalfSeconds) {
    auto* animator = Panel(SceneChangeEffect::PaintRoller)->GetComponent<engine::Animator>();
    bool* closed = Run(overlay->StartSceneChangeEffect(SceneChangeEffect::PaintRoller, Color::Black()));
    EXPECT_EQ(Played(), (std::vector<std::string>{"qel_lobby_sfx_paper"}));
    EXPECT_FLOAT_EQ(overlay->CurrentAlpha(), 1);
    hw.Step();
    EXPECT_EQ(animator->CurrentState(), "Paint");
    // 1.5 s is 75 frames, and one was already stepped to let the animator enter its state.
    EXPECT_EQ(FramesUntil(closed), 74);
}

class ModalLoadingTest : public TransitionTest {
protected:
    void SetUp() override {
        TransitionTest::SetUp();
        // The veil starts inactive, so the search has to include inactive objects.
        veil = w.FindObjectOfType<UIModalLoading>(true);
        ASSERT_NE(veil, nullptr);
        group = veil->PanelObject.Get();
        ASSERT_NE(group, nullptr);
    }
    UIModalLoading* veil = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(ModalLoadingTest, FadeInShowsTheVeilOverFourTenths) {
    EXPECT_FALSE(veil->GetGameObject()->ActiveSelf());
    int ins = 0;
    veil->FadeIn([&] { ++ins; });
    EXPECT_TRUE(veil->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The fade adds 0.02 / 0.4 = 0.05 a frame: 10 frames give 0.5 and 20 give 1.
    hw.Step(10);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    EXPECT_EQ(ins, 0);
    hw.Step(10);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(ins, 1);
    EXPECT_EQ(veil->CurFadeState, UIModalLoading::FadeState::None);
    // Extra frames after the end show that the callback is not called a second time.
    hw.Step(5);
    EXPECT_EQ(ins, 1);
}

TEST_F(ModalLoadingTest, FadeInThenFadeOutAtOnceRunsOnlyTheFadeOut) {
    int ins = 0, outs = 0;
    veil->FadeIn([&] { ++ins; });
    // The second call replaces the fade in before a frame has run: its callback is dropped, and
    // alpha goes from 0 straight to 1 so that the fade out starts from a fully shown veil.
    veil->FadeOut([&] { ++outs; });
    EXPECT_FLOAT_EQ(group->alpha, 1) << "jumps to full alpha";
    hw.Step(10);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    hw.Step(10);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(veil->GetGameObject()->ActiveSelf());
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 0);
}

TEST_F(ModalLoadingTest, FadeOutOfAHiddenVeilWaitsUntilItIsShown) {
    int outs = 0;
    veil->FadeOut([&] { ++outs; });
    // 40 frames are twice the length of a fade, so one that advanced while the veil was hidden
    // would have finished by now.
    hw.Step(40);
    EXPECT_EQ(outs, 0);
    EXPECT_FALSE(veil->GetGameObject()->ActiveSelf());
    // The request stays pending in the state instead of being discarded.
    EXPECT_EQ(veil->CurFadeState, UIModalLoading::FadeState::FadeOut);
}

}  // namespace
