/*
 * Exercises coroutine routines owned by components, along with the event types, in a headless
 * world advanced by hand. Routines append to a log or bump a counter, and tests compare these
 * after a chosen number of steps of 0.02 s each. Starting a routine runs it at once up to its
 * first wait; later parts run inside Step. References handed to a routine must therefore outlive
 * the steps that resume it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// An empty component, there only to own routines.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Members are initialised in this order: the reference needs the world, and the host needs the
    // reference.
    vren::test::HeadlessWorld hw;
    World& w = hw.world();
    Host* host = w.CreateGameObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

Routine Child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await NextFrame{};
    log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent-start");
    co_await Child(log);
    log.push_back("parent-after-child");
    co_await WaitSeconds(0.1);
    log.push_back("parent-end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentOnTheFrameItEnds) {
    auto h = host->StartRoutine(Parent(log));
    // Both entries are there before any step, because the parent runs straight into its child.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    hw.Step();
    EXPECT_EQ(log.back(), "parent-after-child");
    // Four steps of 0.02 s make 0.08 s, so the wait of 0.1 s ends on the fifth.
    hw.Step(4);
    EXPECT_TRUE(h.IsRunning()) << "0.08 s of 0.1 s";
    hw.Step();
    EXPECT_EQ(log.back(), "parent-end");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitKindsResumeOnTheExpectedFrame) {
    struct Case {
        const char* name;
        // A coroutine made from a capturing lambda reads its captures through the lambda object,
        // which must stay alive while it runs. Storing it in the cases list ensures that.
        std::function<Routine(int&)> make;
        int framesUntilDone;
    };
    bool flag = false;
    std::vector<Case> cases = {
        {"next frame",
         [](int& n) -> Routine {
             co_await NextFrame{};
             ++n;
         },
         1},
        {"one second scaled",
         [](int& n) -> Routine {
             co_await WaitSeconds(1.0);
             ++n;
         },
         50},
        {"zero seconds waits a frame",
         [](int& n) -> Routine {
             co_await WaitSeconds(0);
             ++n;
         },
         1},
        {"until flag",
         [&flag](int& n) -> Routine {
             co_await WaitUntil([&flag] { return flag; });
             ++n;
         },
         3},
    };
    for (auto& c : cases) {
        flag = false;
        int done = 0;
        host->StartRoutine(c.make(done));
        int frames = 0;
        // The cap turns a routine that does not finish into a failed expectation instead of an
        // endless loop.
        while (!done && frames < 200) {
            ++frames;
            // Set before the third step, so the predicate first holds on frame 3.
            if (frames == 3) flag = true;
            hw.Step();
        }
        EXPECT_EQ(frames, c.framesUntilDone) << c.name;
    }
}

TEST_F(RoutineTest, RealSecondsIgnoreTimeScale) {
    w.GetTime().timeScale = 0;
    int scaled = 0, real = 0;
    // Values go in as parameters, which the coroutine keeps, and not as captures, since this
    // temporary lambda is gone after the statement.
    host->StartRoutine([](int& n) -> Routine {
        co_await WaitSeconds(0.1);
        ++n;
    }(scaled));
    host->StartRoutine([](int& n) -> Routine {
        co_await WaitRealSeconds(0.1);
        ++n;
    }(real));
    // Ten steps are 0.2 s of real time, twice the wait, while scaled time stands still.
    hw.Step(10);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(RoutineTest, StopAllFromInsideARoutineEndsItAfterItsCurrentStep) {
    int after = 0;
    host->StartRoutine([](Host* h, int& a) -> Routine {
        co_await NextFrame{};
        // The routine still runs on to its next wait but is not resumed from there.
        h->StopAllRoutines();
        co_await NextFrame{};
        ++a;
    }(host, after));
    hw.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(w.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndWaitRoutineSeesIt) {
    Host* other = w.CreateGameObject("other")->AddComponent<Host>();
    auto h = other->StartRoutine([]() -> Routine {
        // It cannot finish by itself, so the waiter can be released only by the owner's
        // destruction.
        for (;;) co_await NextFrame{};
    }());
    bool waited = false;
    host->StartRoutine([](RoutineHandle hh, bool& wtd) -> Routine {
        co_await WaitRoutine(hh);
        wtd = true;
    }(h, waited));
    hw.Step(2);
    EXPECT_FALSE(waited);
    w.Destroy(other->GetGameObject());
    hw.Step(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(waited);
}

TEST_F(RoutineTest, SecondarySchedulerStopAll) {
    int n = 0;
    w.SecondaryRoutines().Start([](int& k) -> Routine {
        for (;;) {
            ++k;
            co_await NextFrame{};
        }
    }(n));
    hw.Step(2);
    w.SecondaryRoutines().StopAll();
    hw.Step(2);
    // One count at the start and one for each of the two steps; the steps after the stop add none.
    EXPECT_EQ(n, 3);
}

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOneShotClears) {
    Event<int> e;
    std::vector<int> got;
    Event<int>::Id self = 0;
    self = e.Add([&](int v) {
        got.push_back(v);
        e.Remove(self);
    });
    e.Add([&](int v) { got.push_back(v * 10); });
    e.Invoke(1);
    e.Invoke(2);
    // The removal happens during the first Invoke, and the second handler must still get its turn:
    // 1 and 10, then only 20.
    EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));

    OneShot<> once;
    int calls = 0;
    once.Set([&] { ++calls; });
    once.Invoke();
    once.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(once.IsSet());
}

}  // namespace

namespace {

// Awaiters built from lambdas that capture owning values by copy must not destroy the captures twice
// (some compilers got this wrong; the asan preset catches it).
TEST(RoutineCaptureTest, CapturedValuesInAwaitExpressionsLiveUntilTheRoutineEnds) {
    vren::test::HeadlessWorld hw;
    auto* host = hw.world().CreateGameObject("h")->AddComponent<Host>();
    auto token = std::make_shared<int>(5);
    long seen = 0;
    host->StartRoutine([](std::shared_ptr<int> t, long& s) -> Routine {
        if (*t == 5) {
            auto local = t;
            co_await WaitUntil([local] { return *local == 5; });
            // The predicate's own copy is already gone here, otherwise the count would be 4.
            s = local.use_count();
        }
    }(token, seen));
    hw.Step(3);
    EXPECT_EQ(seen, 3) << "caller, parameter copy and the block's local";
    // Once the routine has ended, its parameter copy is released too and only the caller's
    // remains.
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
