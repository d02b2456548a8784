/*
 * Checks easing formulas, animation curves, tweens, sequences and the TweenAnimation component
 * against values worked out by hand. Most world tests start tweens on the fixture's box and then
 * advance the headless world, where one hw.Step is 0.02 s, so 50 steps make a second. Settings are
 * chained onto a tween as it is made, and callbacks write to locals of the test. Values midway are
 * compared with a tolerance, while many end values must match exactly, because a finished tween
 * has to land on its target without rounding left over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownPoints) {
    // The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InBounce at
    // 0.5 is one minus OutBounce there, 1 - 0.765625 = 0.234375. Back and Elastic leave the range
    // 0 to 1 on purpose, so the results must not be clamped.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.075f, 1.0f},  // a quarter period of phase shift: crosses 1 first
        {Ease::OutElastic, 0.15f, 1.0f + std::pow(2.0f, -1.5f)},  // then the first crest
        {Ease::InElastic, 0.85f, -std::pow(2.0f, -1.5f)},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// The ends must be exact, so that tweens start and land precisely. The plain InExpo formula gives
// 2^-10, about 0.001, at 0, so the end points cannot be left to the formulas alone. An ease added
// after InOutBounce in the enum would fall outside this loop.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1), 1) << e;
    }
}

TEST(EaseTest, BackOvershootAndElasticParametersChangeTheShape) {
    // With an overshoot of 3 the value is 1 + 0.25 * (4 * -0.5 + 3) = 1.25. The NAN in the last
    // place has no effect on a Back ease.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 3, NAN), 1.25f, 1e-6f);
    // Without overshoot, Back is the plain cubic: 1 - 0.125 = 0.875.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0, NAN), EvaluateEase(Ease::OutCubic, 0.5f), 1e-6f);
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.3f, 1, 0.6f), EvaluateEase(Ease::OutElastic, 0.3f));
    Ease parsed{};
    EXPECT_TRUE(ParseEase("InOutBounce", parsed));
    EXPECT_EQ(parsed, Ease::InOutBounce);
    EXPECT_FALSE(ParseEase("Wobble", parsed));
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedOutside) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 1, 2);
    // The curve runs from value 0 at time 0 to value 2 at time 1, so a quarter of the way is 0.5.
    EXPECT_NEAR(lin.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_EQ(lin.Evaluate(-1), 0);
    EXPECT_EQ(lin.Evaluate(3), 2);
    // Flat tangents at both keys give 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
    // An infinite tangent turns the segment into a step that holds 1 until the next key; put into
    // the Hermite formula it would give no usable number.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.9f), 1);
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0);
}

// Gives each test its own world with a box at the origin. The members depend on each other in the
// order they are declared: the world comes from hw, the box from the world and the transform from
// the box.
class TweenFixture : public ::testing::Test {
protected:
    vren::test::HeadlessWorld hw;
    World& w = hw.world();
    GameObject* go = w.CreateGameObject("box");
    Transform* tr = go->GetTransform();
};

TEST_F(TweenFixture, MoveReachesItsEndAndCompletesOnce) {
    int completed = 0;
    Tween t = Tweens::LocalMove(tr, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    hw.Step(25);  // 0.5 s
    EXPECT_NEAR(tr->LocalPosition().x, 5, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    // 55 steps are 1.1 s, past the end, so a second completion would show in the count.
    hw.Step(30);
    EXPECT_EQ(tr->LocalPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(completed, 1);
    // The handle is safe once the tween has gone.
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.SetEase(Ease::InBack).Kill();
    // The handle outlives its tween, so these calls must do nothing; the box stays at 10.
    t.Restart();
    EXPECT_EQ(tr->LocalPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenFixture, AnEndlessLoopStillMovesAfterThirtyDaysOfPlay) {
    int loopsDone = 0;
    Tweens::LocalMove(tr, {10, 0, 0}, 1)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart)
        .SetUpdate(true)
        .OnStepComplete([&] { ++loopsDone; });
    // Thirty days in steps of an hour of real time (a sleeping device wakes with one long frame), then
    // a quarter of a second in frames.
    for (int hour = 0; hour < 30 * 24; ++hour) w.Step(3600);
    // Each step of 3600 s finishes 3600 loops of one second, and each loop must be reported, not
    // just one for a long frame.
    EXPECT_EQ(loopsDone, 30 * 24 * 3600);
    const float before = tr->LocalPosition().x;
    for (int frame = 0; frame < 15; ++frame) w.Step(1.0f / 60);
    // 15 frames of 1/60 s are 0.25 s, at 10 units a second 2.5 units. After 2,592,000 s
    // neighbouring float values are 0.25 apart, so a clock kept in float would lose a 1/60 s step
    // altogether and the box would stand still.
    EXPECT_NEAR(tr->LocalPosition().x - before, 2.5f, 1e-3f);
}

TEST_F(TweenFixture, SequenceTimeline) {
    std::vector<std::string> log;
    // Logs the world time of the frame a callback ran on, in hundredths of a second, so
    // "moved@100" means the frame at 1.00 s.
    auto at = [&](const std::string& what) {
        log.push_back(what + "@" + std::to_string(static_cast<int>(std::lround(w.GetTime().time * 100))));
    };
    GameObject* other = w.CreateGameObject("other");
    Sequence s = Tweens::CreateSequence();
    // The timeline: the x move takes 0 to 1 s with the scale joined at its start, the interval
    // runs to 1.5 s where the callback sits, and the y move, with its delay, runs to 2.7 s. The
    // rotation is placed at 0.4 s without pushing anything back, and the prepended call has no
    // length, so it shifts nothing.
    s.Append(Tweens::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).OnComplete([&] { at("moved"); }))
        .Join(Tweens::Scale(tr, 2, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { at("callback"); })
        .Append(Tweens::LocalMoveY(tr, 4, 1).SetEase(Ease::Linear).SetDelay(0.2f))
        .Insert(0.4f, Tweens::LocalRotate(other->GetTransform(), 90, 0.2f).SetEase(Ease::Linear))
        .Prepend(Tweens::DelayedCall(0, [&] { at("first"); }));
    s.OnComplete([&] { at("done"); });
    EXPECT_NEAR(s.Duration(), 2.7f, 1e-5f);

    hw.Step(25);  // 0.5 s: move x halfway, scale done, the inserted rotation ran from 0.4 to 0.6
    EXPECT_NEAR(tr->LocalPosition().x, 5, 1e-3f);
    EXPECT_NEAR(tr->LocalScale().x, 2, 1e-5f);
    EXPECT_NEAR(other->GetTransform()->LocalRotationZ(), 45, 1e-2f);
    hw.Step(50);  // 1.5 s: the interval is over
    EXPECT_EQ(tr->LocalPosition().x, 10);
    EXPECT_EQ(tr->LocalPosition().y, 0);
    hw.Step(35);  // 2.2 s: the y move waited 0.2 s and ran 0.5 s
    EXPECT_NEAR(tr->LocalPosition().y, 2, 1e-3f);
    // 140 steps are 2.8 s, just past the end.
    hw.Step(30);
    EXPECT_EQ(tr->LocalPosition(), Vector3(10, 4, 0));
    // The 1 s move ends on the frame at 1.00 s: the timeline keeps its time in double precision.
    EXPECT_EQ(log, (std::vector<std::string>{"first@2", "moved@100", "callback@152", "done@272"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, SequenceChildrenStartFromWhereThePreviousStepLeftThem) {
    Sequence s = Tweens::CreateSequence();
    // The second move is relative and must take its start when its turn comes. Had it read the
    // position when it was created, x would end at 0 and not at 3.
    s.Append(Tweens::LocalMoveX(tr, 3, 0.2f)).Append(Tweens::LocalMove(tr, {0, 5, 0}, 0.2f).SetRelative());
    hw.Step(30);
    EXPECT_EQ(tr->LocalPosition(), Vector3(3, 5, 0));
}

TEST_F(TweenFixture, SequenceWithYoyoLoopsPlaysBackwards) {
    int calls = 0;
    Sequence s = Tweens::CreateSequence();
    // One pass lasts 1 s, so the second, backward pass runs from 1 s to 2 s and undoes the y move
    // before the x move.
    s.Append(Tweens::LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::LocalMoveY(tr, 1, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    hw.Step(50);
    EXPECT_NEAR(tr->LocalPosition().y, 1, 1e-4f);
    EXPECT_EQ(tr->LocalPosition().x, 1);
    hw.Step(12);  // 1.24 s: a quarter of the way back, still in the y move
    // 0.24 s of the 0.5 s move are undone: 1 - 0.48 = 0.52.
    EXPECT_NEAR(tr->LocalPosition().y, 0.52f, 1e-3f);
    EXPECT_EQ(tr->LocalPosition().x, 1);
    hw.Step(13);  // 1.5 s: the y move is undone, x not yet
    EXPECT_NEAR(tr->LocalPosition().y, 0, 1e-4f);
    EXPECT_NEAR(tr->LocalPosition().x, 1, 1e-3f);
    hw.Step(26);
    EXPECT_EQ(tr->LocalPosition(), Vector3(0, 0, 0));
    // The callback runs once in each direction.
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenFixture, PunchSwingsAndEndsExactlyAtItsStart) {
    tr->SetLocalPosition({3, 4, 0});
    tr->SetLocalScale({1, 1, 1});
    // The limits start beyond any real position, so the first update sets them both.
    float minX = 1e9f, maxX = -1e9f;
    Tween p = Tweens::PunchPosition(tr, {-10, 0, 0}, 0.5f, 6, 0.5f).OnUpdate([&] {
        minX = std::min(minX, tr->LocalPosition().x);
        maxX = std::max(maxX, tr->LocalPosition().x);
    });
    Tweens::PunchScale(tr, {0.3f, 0.3f, 0}, 0.37f, 3, 0).SetEase(Ease::OutQuad);
    bool firstMoveLeft = false;
    hw.Step(1);
    // Read after a single frame, before the punch has had time to swing back.
    firstMoveLeft = tr->LocalPosition().x < 3;
    hw.Step(40);
    EXPECT_TRUE(firstMoveLeft);
    // The swing must reach at least half of the 10 unit punch: from 3 to below -2.
    EXPECT_LT(minX, 3 - 5);  // a strong first swing the punch's way
    EXPECT_GT(maxX, 3.5f);   // elasticity swings back past the start
    // Both punches are over after 41 steps, 0.82 s. The start must come back exactly, or repeated
    // punches would make the object drift.
    EXPECT_EQ(tr->LocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(tr->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenFixture, PunchWithoutElasticityStaysOnOneSide) {
    // Starting from 0, the minimum only changes if the box goes to the negative side.
    float minX = 0;
    Tweens::PunchPosition(tr, {10, 0, 0}, 1, 5, 0).OnUpdate([&] {
        minX = std::min(minX, tr->LocalPosition().x);
    });
    hw.Step(60);
    EXPECT_GE(minX, -1e-5f);
    EXPECT_EQ(tr->LocalPosition().x, 0);
}

TEST_F(TweenFixture, ShakeStaysWithinStrengthAndEndsAtStart) {
    tr->SetLocalPosition({1, 1, 0});
    float maxOff = 0;
    Tweens::ShakePosition(tr, 0.5f, {2, 2, 0}).OnUpdate([&] {
        maxOff = std::max(maxOff, (tr->LocalPosition() - Vector3(1, 1, 0)).Magnitude());
    });
    hw.Step(30);
    // The lower bound shows that there was a shake at all; without it a box standing still would
    // pass.
    EXPECT_GT(maxOff, 0.1f);
    // Each axis may be off by 2, so the longest offset is the diagonal, 2 * sqrt(2), about 2.83.
    EXPECT_LE(maxOff, 2.0f * std::sqrt(2.0f) + 1e-4f);
    EXPECT_EQ(tr->LocalPosition(), Vector3(1, 1, 0));
}

TEST_F(TweenFixture, JumpHopsAndLands) {
    float peak = 0;
    // Two hops of height 3 share the one second, so the tops are at 0.25 s and 0.75 s and the box
    // touches the ground at 0.5 s.
    Tweens::LocalJump(tr, {10, 0, 0}, 3, 2, 1).SetEase(Ease::Linear).OnUpdate([&] {
        peak = std::max(peak, tr->LocalPosition().y);
    });
    hw.Step(13);  // a quarter of the way: the top of the first hop
    EXPECT_NEAR(tr->LocalPosition().y, 3, 0.05f);
    hw.Step(12);  // halfway: between the hops, on the ground
    EXPECT_NEAR(tr->LocalPosition().y, 0, 1e-3f);
    EXPECT_NEAR(tr->LocalPosition().x, 5, 1e-3f);
    hw.Step(30);
    EXPECT_NEAR(peak, 3, 0.05f);
    EXPECT_EQ(tr->LocalPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenFixture, CatmullRomPathPassesItsWaypointsAtEvenSpeed) {
    std::vector<Vector3> seen;
    // The path begins at the box's own position, the origin, which is not in the list of
    // waypoints.
    Tweens::LocalPath(tr, {{5, 5, 0}, {10, 0, 0}}, 1, PathType::CatmullRom, 10)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(tr->LocalPosition()); });
    hw.Step(60);
    // One second is 50 frames, so there are at least 50 samples, and seen[24] is the one at 0.5 s.
    ASSERT_GE(seen.size(), 50u);
    EXPECT_EQ(seen.back(), Vector3(10, 0, 0));
    // Symmetric path: halfway through the time is the middle waypoint.
    EXPECT_NEAR(seen[24].x, 5, 0.1f);
    EXPECT_NEAR(seen[24].y, 5, 0.1f);
    // Even speed: steps of equal length, within the sampling error.
    float lo = 1e9f, hi = 0;
    // The samples at both ends are left out. Stepping evenly in the curve's own parameter would
    // give uneven distances, so this holds only if the tween goes by length along the path.
    for (std::size_t i = 2; i + 2 < 50; ++i) {
        const float d = (seen[i + 1] - seen[i]).Magnitude();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    EXPECT_LT(hi / lo, 1.15f);
}

TEST_F(TweenFixture, DestroyedTargetEndsTheTweenSilently) {
    int completed = 0, killed = 0, updates = 0;
    Tween t = Tweens::LocalMove(tr, {10, 0, 0}, 0.5f)
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; })
                  .OnUpdate([&] { ++updates; });
    Sequence s = Tweens::CreateSequence();
    // The object is destroyed before this scale has begun; the sequence must still notice that a
    // later child has lost its target.
    s.AppendInterval(0.1f).Append(Tweens::Scale(tr, 3, 0.5f)).OnComplete([&] { ++completed; });
    hw.Step(5);
    w.Destroy(go);
    hw.Step(1);  // destroyed at the end of this frame
    const int before = updates;
    hw.Step(40);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completed, 0);
    // Losing the target calls neither OnComplete nor OnKill, since such callbacks could touch the
    // destroyed object.
    EXPECT_EQ(killed, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    // Nothing may stay behind in the manager, the sequence's children included.
    EXPECT_EQ(TweenManager::Of(w).ActiveCount(), 0u);
}

TEST_F(TweenFixture, KillCompleteJumpsToTheEnd) {
    int completed = 0, killed = 0;
    Tween a = Tweens::LocalMove(tr, {4, 0, 0}, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    hw.Step(5);
    // With true the tween first jumps to its end and completes, then is killed, so both callbacks
    // run once.
    a.Kill(true);
    EXPECT_EQ(tr->LocalPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    Tween b = Tweens::LocalMove(tr, {8, 0, 0}, 1).OnComplete([&] { ++completed; });
    hw.Step(5);
    // A plain kill leaves the box where it is, on its way from 4 to 8, and completes nothing.
    b.Kill();
    EXPECT_EQ(completed, 1);
    EXPECT_LT(tr->LocalPosition().x, 8);
}

TEST_F(TweenFixture, KillByTargetLeavesOtherTargetsAlone) {
    GameObject* other = w.CreateGameObject("other");
    Tween mine = Tweens::Scale(tr, 2, 1);
    Tween mine2 = Tweens::LocalMove(tr, {1, 1, 0}, 1);
    Tween theirs = Tweens::Scale(other->GetTransform(), 2, 1);
    hw.Step(1);
    // The tweens were made on the transform, yet they are found through its game object too.
    EXPECT_TRUE(Tweens::IsTweening(go));
    // Returns how many tweens were ended.
    EXPECT_EQ(Tweens::Kill(tr), 2);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_FALSE(mine2.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(go));
    // Only the tween on the other object was left.
    EXPECT_EQ(Tweens::KillAll(), 1);
}

TEST_F(TweenFixture, YoyoLoopsGoThereAndBack) {
    int steps = 0, completed = 0;
    Tweens::LocalMoveY(tr, 9, 1)
        .SetEase(Ease::OutQuad)
        .SetLoops(3, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    hw.Step(50);
    EXPECT_NEAR(tr->LocalPosition().y, 9, 1e-4f);
    hw.Step(25);  // half way back: the reverse of OutQuad at 0.5
    // At 1.5 s the backward pass plays the ease in reverse: 9 * 0.75 = 6.75.
    EXPECT_NEAR(tr->LocalPosition().y, 9 * 0.75f, 1e-3f);
    hw.Step(26);  // 2.02 s: just into the third pass, forwards again
    // 0.02 s into the third pass OutQuad gives 1 - 0.98², about 0.04, so y is about 0.36.
    EXPECT_NEAR(tr->LocalPosition().y, 9 * (1 - 0.98f * 0.98f), 1e-3f);
    EXPECT_EQ(steps, 2);
    hw.Step(60);
    // An odd number of yoyo loops ends at the far end, not back at the start.
    EXPECT_EQ(tr->LocalPosition().y, 9);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, RestartAndIncrementalLoops) {
    int steps = 0;
    Tween inc = Tweens::LocalMoveX(tr, 2, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    inc.OnStepComplete([&] { ++steps; });
    GameObject* b = w.CreateGameObject("b");
    Tween endless = Tweens::LocalMoveX(b->GetTransform(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    hw.Step(37);  // 0.74 s: in the second loop, which starts where the first ended
    // One loop of 2 units plus 0.24 / 0.5 = 0.48 of the next: 2 + 0.96 = 2.96.
    EXPECT_NEAR(tr->LocalPosition().x, 2.96f, 1e-3f);
    hw.Step(43);
    // Three loops of 2 units each add up to 6.
    EXPECT_EQ(tr->LocalPosition().x, 6);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_NEAR(b->GetTransform()->LocalPosition().x, 0.2f, 1e-3f);  // 1.6 s: a tenth into the fourth loop
    EXPECT_EQ(endless.CompletedLoops(), 3);
}

TEST_F(TweenFixture, UnscaledTweensRunWhileTimeIsStopped) {
    GameObject* other = w.CreateGameObject("other");
    // World time stands still from here, so only tweens set to unscaled time advance.
    w.GetTime().timeScale = 0;
    int called = 0;
    Tweens::LocalMoveX(tr, 10, 0.5f).SetUpdate(true);
    Tweens::LocalMoveX(other->GetTransform(), 10, 0.5f);
    Tweens::DelayedCall(
        0.2f, [&] { ++called; }, true);
    Tweens::DelayedCall(0.2f, [&] { ++called; });
    hw.Step(30);
    EXPECT_EQ(tr->LocalPosition().x, 10);
    EXPECT_EQ(other->GetTransform()->LocalPosition().x, 0);
    // Only the delayed call given true at the end has run; the other waits for time to go on.
    EXPECT_EQ(called, 1);
    w.GetTime().timeScale = 1;
    hw.Step(30);
    EXPECT_EQ(other->GetTransform()->LocalPosition().x, 10);
    EXPECT_EQ(called, 2);
}

TEST_F(TweenFixture, DelayFromAndRelative) {
    int started = 0;
    tr->SetLocalPosition({1, 0, 0});
    // From turns the move round: it starts at the given 5 and ends at 1, where the box was.
    Tween t = Tweens::LocalMoveX(tr, 5, 0.4f).SetDelay(0.3f).From().OnStart([&] { ++started; });
    EXPECT_EQ(tr->LocalPosition().x, 5);  // From applies its start at once
    hw.Step(10);
    // 0.2 s is still within the 0.3 s delay; the start value is in place before OnStart is called.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(tr->LocalPosition().x, 5);
    hw.Step(30);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(tr->LocalPosition().x, 1);
    EXPECT_FALSE(t.IsActive());

    Tweens::Scale(tr, Vector3(1, 1, 0), 0.2f).SetRelative();
    hw.Step(15);
    // A relative scale adds to the present one: (1, 1, 1) plus (1, 1, 0).
    EXPECT_EQ(tr->LocalScale(), Vector3(2, 2, 1));
}

TEST_F(TweenFixture, PauseRewindRestartComplete) {
    // With auto kill off the tween survives its end, which the Restart after Complete below
    // depends on.
    Tween t = Tweens::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    hw.Step(25);
    t.Pause();
    hw.Step(10);
    // The ten paused frames added nothing; x is still where 0.5 s brought it.
    EXPECT_NEAR(tr->LocalPosition().x, 5, 1e-3f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    hw.Step(5);
    // Play goes on from the pause: 0.5 s and 0.1 s make 6.
    EXPECT_NEAR(tr->LocalPosition().x, 6, 1e-3f);
    t.Rewind();
    EXPECT_EQ(tr->LocalPosition().x, 0);
    // Rewind returns to the start and stays paused, so it takes Restart to move again.
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    hw.Step(10);
    EXPECT_NEAR(tr->LocalPosition().x, 2, 1e-3f);
    t.Complete();
    EXPECT_EQ(tr->LocalPosition().x, 10);
    EXPECT_TRUE(t.IsActive());  // kept alive at its end
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    hw.Step(5);
    EXPECT_NEAR(tr->LocalPosition().x, 1, 1e-3f);
}

TEST_F(TweenFixture, GenericValuesCounterAndCurveEase) {
    struct Panel : Component {
        float alpha = 1;
        Color tint{1, 1, 1, 1};
    };
    auto* panel = go->AddComponent<Panel>();
    Tweens::To<float>(
        panel, [panel] { return panel->alpha; }, [panel](float a) { panel->alpha = a; }, 0.0f, 0.4f);
    Tweens::To(
        panel, [panel] { return panel->tint; }, [panel](Color c) { panel->tint = c; }, Color(0, 0, 1, 1),
        0.4f);
    std::vector<std::int64_t> counts;
    // 0.1 s is five frames, so the counter goes up by 200 a frame and the first value reported is
    // 200, not 0.
    Tweens::Counter(panel, 0, 1000, 0.1f, [&](std::int64_t v) { counts.push_back(v); }).SetEase(Ease::Linear);
    float curved = -1;
    // No target is given, so nothing but its own end or a kill stops this tween.
    Tweens::Float(nullptr, 0, 10, 1, [&](float v) {
        // The middle key already has the value 1, so at 0.5 s the result is 10 although half of
        // the tween is still to run.
        curved = v;
    }).SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}));
    hw.Step(25);
    EXPECT_NEAR(curved, 10, 1e-4f);  // the curve reaches its top halfway
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_EQ(panel->tint, Color(0, 0, 1, 1));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), 200);
    EXPECT_EQ(counts.back(), 1000);
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GE(counts[i], counts[i - 1]);

    // Bound to a component: its removal ends the tween.
    int completed = 0;
    Tween fade = Tweens::To<float>(
                     panel, [panel] { return panel->alpha; }, [panel](float a) { panel->alpha = a; }, 1.0f, 1)
                     .OnComplete([&] { ++completed; });
    hw.Step(5);
    // Only the component is destroyed, not its object. The getter and setter hold a raw pointer to
    // it, so they must not be called afterwards.
    w.Destroy(panel);
    hw.Step(60);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenFixture, CallbacksMayStartAndKillTweens) {
    Tween second;
    // The callback creates a tween while the manager is updating, and the delayed call kills one
    // then. The list of running tweens must stand both within a frame.
    Tween first =
        Tweens::LocalMoveX(tr, 1, 0.1f).OnComplete([&] { second = Tweens::LocalMoveY(tr, 1, 0.1f); });
    Tween victim = Tweens::Scale(tr, 5, 1);
    Tweens::DelayedCall(0.05f, [&] { victim.Kill(); });
    hw.Step(20);
    EXPECT_EQ(tr->LocalPosition(), Vector3(1, 1, 0));
    EXPECT_FALSE(victim.IsActive());
    EXPECT_LT(tr->LocalScale().x, 5);
}

TEST_F(TweenFixture, TweenAnimationPlaysOnActivationAndRestarts) {
    GameObject* holder = w.CreateGameObject("holder");
    TweenAnimation* anim = nullptr;
    {
        // The component must not activate before its fields are set, and closing the scope lets it
        // do so. The check right after, with no frame run, finds the from position already
        // applied.
        World::BuildScope scope(w);
        anim = holder->AddComponent<TweenAnimation>();
        anim->kind = TweenAnimation::Kind::LocalMove;
        anim->useFrom = true;
        anim->from = {0, -5, 0};
        anim->to = {0, 0, 0};
        anim->duration = 0.4f;
        anim->delay = 0.1f;
        anim->ease = Ease::Linear;
        anim->rewindOnDeactivation = true;
    }
    Transform* ht = holder->GetTransform();
    EXPECT_EQ(ht->LocalPosition().y, -5);
    hw.Step(15);  // 0.1 s delay, then 0.2 s of 0.4
    EXPECT_NEAR(ht->LocalPosition().y, -2.5f, 1e-3f);
    hw.Step(20);
    EXPECT_EQ(ht->LocalPosition().y, 0);
    EXPECT_TRUE(anim->GetTween().IsActive());  // kept for restarts

    anim->Restart();
    hw.Step(10);
    // Restart runs the delay again: of 0.2 s, 0.1 s is waiting, and 0.1 of 0.4 s covers a quarter
    // of the 5 units, from -5 to -3.75.
    EXPECT_NEAR(ht->LocalPosition().y, -3.75f, 1e-3f);
    holder->SetActive(false);
    EXPECT_EQ(ht->LocalPosition().y, -5);  // rewound
    // Activating again plays from the start; 35 steps are 0.7 s, more than the delay and the
    // duration together.
    holder->SetActive(true);
    hw.Step(35);
    EXPECT_EQ(ht->LocalPosition().y, 0);
    w.Destroy(holder);
    hw.Step(1);
    // The tween is kept alive at its end, so destroying the holder has to remove it, or it would
    // stay in the manager.
    EXPECT_EQ(TweenManager::Of(w).ActiveCount(), 0u);
}

}  // namespace
