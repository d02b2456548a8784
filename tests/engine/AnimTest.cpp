/*
 * Drives the animation components in a headless world and checks state, events and sampled values
 * after a known number of frames. A frame lasts 0.02 s, so the expected values follow from the
 * step counts: Step(10) moves time on by 0.2 s. The tests build a component, attach listeners,
 * start playback and only then step, because an event raised before a listener is attached would
 * be missing from its log. Expected times sit a little past a boundary rather than on it, which
 * keeps float rounding out of the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class AnimFixture : public ::testing::Test {
protected:
    // Must stay declared before w: members are initialised in declaration order, and w is a
    // reference taken from hw.
    vren::test::HeadlessWorld hw;
    World& w = hw.world();
};

TEST_F(AnimFixture, AnimatorTriggersMoveThroughTheTransitionTable) {
    Animator* a = nullptr;
    {
        // The scope closes before the first check, so the animator is fully described, states and
        // transitions, by the time the test reads or steps it.
        World::BuildScope scope(w);
        a = w.CreateGameObject("panel")->AddComponent<Animator>();
        a->AddState("Idle", 1, true);
        a->AddState("Paint", 0.5f);
        a->AddState("Done", 1, true);
        // The third argument names the trigger. The next transition has none and is taken when
        // Paint has played out.
        a->AddTransition("Idle", "Paint", "Paint");
        a->AddTransition("Paint", "Done");  // at the end of Paint
    }
    std::vector<std::string> entered;
    // Attached after the build scope, so the log holds just the later changes, Paint and Done, and
    // not the initial Idle.
    a->stateEntered.Add([&](const std::string& s) { entered.push_back(s); });
    EXPECT_EQ(a->CurrentState(), "Idle");

    // No transition listens for this name. The state must not move, and the trigger stays set
    // because only a transition that takes it resets it.
    a->SetTrigger("Nope");
    hw.Step(5);
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_TRUE(a->IsTriggerSet("Nope"));  // nothing used it

    a->SetTrigger("Paint");
    hw.Step(1);
    EXPECT_EQ(a->CurrentState(), "Paint");
    EXPECT_FALSE(a->IsTriggerSet("Paint"));
    // One entering frame plus 11 more is 12 frames, 0.24 s, and 0.24 / 0.5 gives 0.48.
    hw.Step(11);  // the entering frame counts too: 0.24 s of 0.5
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.48f, 1e-3f);
    // 27 frames make 0.54 s, past the 0.5 s of Paint, so the transition without a trigger has
    // fired.
    hw.Step(15);
    EXPECT_EQ(a->CurrentState(), "Done");
    EXPECT_EQ(entered, (std::vector<std::string>{"Paint", "Done"}));

    // Disabled, it holds still; Play jumps straight to a state.
    a->Play("Paint");
    // Ten frames would bring Paint to 0.4 if time still ran. Exactly 0 shows that a disabled
    // animator adds nothing, and after enabling, 30 frames (0.6 s) finish the state from its
    // start.
    a->SetEnabled(false);
    hw.Step(10);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    a->SetEnabled(true);
    hw.Step(30);
    EXPECT_EQ(a->CurrentState(), "Done");
    // An unknown state name is ignored: the animator stays where it was instead of ending up in no
    // state.
    a->Play("Missing");
    EXPECT_EQ(a->CurrentState(), "Done");
}

// Code that waits for a state to end can test normalizedTime against 1, because the value isn't
// clamped there: 30 frames are 0.6 s, and 0.6 / 0.4 is 1.5. The finished event still comes once,
// not on each frame past the end.
TEST_F(AnimFixture, NonLoopingStateTimeKeepsGrowingPastOne) {
    Animator* a = w.CreateGameObject("popup")->AddComponent<Animator>();
    a->AddState("FXA_UIPopup_Open", 0.4f);
    a->Play("FXA_UIPopup_Open");
    int finished = 0;
    a->stateFinished.Add([&](const std::string&) { ++finished; });
    hw.Step(30);
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("FXA_UIPopup_Open"));
}

TEST_F(AnimFixture, SkeletonCompletionPerTrackAndQueuedFollowUps) {
    auto data = std::make_shared<SkeletonData>();
    data->animations = {{"Close", 0.5f}, {"Open", 1.0f}, {"STATIC", 0.4f}};
    SkeletonAnimation* sk = w.CreateGameObject("curtain")->AddComponent<SkeletonAnimation>();
    sk->SetSkeletonData(data);
    sk->SetColor(Color(1, 1, 1, 0));
    EXPECT_EQ(sk->color.a, 0);
    EXPECT_FLOAT_EQ(sk->AnimationDuration("Open"), 1.0f);

    // One log for both events, so the test checks their order across tracks and not just how many
    // came.
    std::vector<std::string> log;
    sk->completed.Add(
        [&](const TrackEntry& e) { log.push_back("done " + std::to_string(e.track) + " " + e.animation); });
    sk->started.Add(
        [&](const TrackEntry& e) { log.push_back("start " + std::to_string(e.track) + " " + e.animation); });

    auto close = sk->SetAnimation(0, "Close", false);
    ASSERT_TRUE(close);
    // Queued behind Close on the same track: it starts when Close completes at 0.5 s, without
    // another call.
    sk->AddAnimation(0, "Open", false);
    sk->SetAnimation(1, "STATIC", true);
    // An animation missing from the skeleton data yields null and leaves the track empty.
    EXPECT_EQ(sk->SetAnimation(2, "Unknown", false), nullptr);
    EXPECT_EQ(sk->GetCurrent(2), nullptr);

    hw.Step(26);  // 0.52 s: Close done, Open begun; the loop on track 1 completed once
    EXPECT_TRUE(close->IsComplete());
    EXPECT_EQ(sk->GetCurrent(0)->animation, "Open");
    // 76 frames in all. The 0.4 s loop completes at 0.4, 0.8 and 1.2 s, the next being due at 1.6
    // s; Close completes at 0.5 s and Open at 0.5 + 1.0 = 1.5 s. The log interleaves them in that
    // order.
    hw.Step(50);  // 1.52 s
    EXPECT_EQ(log,
              (std::vector<std::string>{"start 0 Close", "start 1 STATIC", "done 1 STATIC", "done 0 Close",
                                        "start 0 Open", "done 1 STATIC", "done 1 STATIC", "done 0 Open"}));
    EXPECT_EQ(sk->GetCurrent(0)->animation, "Open");  // the last pose holds
    sk->ClearTracks();
    EXPECT_EQ(sk->GetCurrent(0), nullptr);
}

TEST_F(AnimFixture, ParticleBurstsLiveTheirLifetimeAndLoop) {
    GameObject* root = w.CreateGameObject("fx");
    ParticleSystem* ps = nullptr;
    ParticleSystem* child = nullptr;
    {
        World::BuildScope scope(w);
        ps = root->AddComponent<ParticleSystem>();
        // Set inside the build scope, before the object goes live, so that the explicit Play below
        // is what starts the system.
        ps->playOnActivation = false;
        ps->burstCount = 12;
        ps->emissionRate = 0;
        ps->startLifetime = 0.3f;
        ps->duration = 0.5f;
        child = w.CreateGameObject("spark", root)->AddComponent<ParticleSystem>();
        child->playOnActivation = false;
        child->burstCount = 3;
        child->loop = true;
        child->duration = 0.2f;
        child->startLifetime = 1;
        child->emissionRate = 0;
    }
    EXPECT_FALSE(ps->IsPlaying());
    // The burst is there at once, before a frame has run, and Play reaches the child system too.
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_TRUE(child->IsPlaying());
    hw.Step(10);
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_GT(ps->Particles()[0].position.Magnitude(), 0.1f);
    // 16 frames are 0.32 s: past the 0.3 s lifetime but short of the 0.5 s duration, so the system
    // plays on with no particles left.
    hw.Step(6);  // past the lifetime
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());  // still within its duration
    // 31 frames are 0.62 s. The root has ended, while the looping child has burst at 0, 0.2, 0.4
    // and 0.6 s, and its particles live for 1 s.
    hw.Step(15);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 3 * 4);  // a burst every 0.2 s
    // Stops emission but keeps the living particles. At 1.02 s only the burst from time 0 has
    // passed its lifetime, which leaves three bursts of three.
    child->Stop(true, false);
    hw.Step(20);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 3 * 3);  // the first burst died, no new ones came
    child->Clear();
    EXPECT_FALSE(child->IsAlive());
}

TEST_F(AnimFixture, LegacyClipSampledByHand) {
    GameObject* root = w.CreateGameObject("panel");
    GameObject* inner = w.CreateGameObject("inner", root);
    AnimationClip show;
    show.name = "show";
    show.length = 0.5f;
    show.bindings.push_back({"", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 0.5f, 1)});
    show.bindings.push_back(
        {"inner", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, -100, 0.5f, 0)});
    // The infinite tangent makes the first key a step: the value holds at 0 until 0.25 s and then
    // jumps to 1, so the object is never half active.
    show.bindings.push_back(
        {"inner", AnimatedProperty::Active, AnimationCurve({{0, 0, 0, INFINITY}, {0.25f, 1, 0, 0}})});
    auto* anim = root->AddComponent<LegacyAnimation>();
    anim->AddClip(show);
    EXPECT_FLOAT_EQ(anim->Length("show"), 0.5f);

    LegacyAnimation::State* st = anim->GetState("show");
    ASSERT_NE(st, nullptr);
    // Sampling by hand needs no Play: the state is enabled, given a time and then applied by
    // Sample, with no frame stepped.
    st->enabled = true;
    // 0.1 s is a fifth of the clip: scale 0.2, y at -100 + 0.2 * 100 = -80, and still before the
    // activation key at 0.25 s.
    anim->SetTime("show", 0.1f);
    anim->Sample();
    EXPECT_NEAR(root->GetTransform()->LocalScale().x, 0.2f, 1e-5f);
    EXPECT_NEAR(inner->GetTransform()->LocalPosition().y, -80, 1e-3f);
    EXPECT_FALSE(inner->ActiveSelf());
    anim->SetTime("show", 9);  // past the end holds the last keys
    anim->Sample();
    EXPECT_EQ(root->GetTransform()->LocalScale().x, 1);
    EXPECT_TRUE(inner->ActiveSelf());

    // Played, it advances itself and stops at its end.
    EXPECT_TRUE(anim->Play("show"));
    // Play starts from the beginning although the time was left at 9: 0.2 s of 0.5 gives a scale
    // of 0.4.
    hw.Step(10);
    EXPECT_NEAR(root->GetTransform()->LocalScale().x, 0.4f, 1e-3f);
    hw.Step(20);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("hide"));
}

}  // namespace
