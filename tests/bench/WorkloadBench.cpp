// The engine's per-frame cost on fixed workloads, each at three sizes, reported as time per frame and per
// item (items_per_second): W0 an empty world; W1 objects whose component moves its transform; W2 endless
// local-move tweens, and W2b one endless sequence joining them; W3 routines resumed every frame, on one
// component and on one component each; W4 sprite renderers that are not drawn; and the creation and
// destruction of objects with a sprite renderer.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A fixed step makes engine time advance equally on fast and slow machines. The one-second tweens
// below take about 60 steps per loop.
constexpr float kDt = 1.0f / 60;

// Keeps log lines below the error level off stderr, where writing them would add to the measured
// time. Every benchmark here calls it first, since a filter may run any one of them alone.
void Quiet() {
    Log::SetStderrLevel(LogLevel::Error);
}

// Call it after the timed loop, when the iteration count is final. With 1,000 items and 50
// iterations it reports 50,000 items.
void PerItem(benchmark::State& state, std::int64_t items) {
    state.SetItemsProcessed(state.iterations() * items);
}

// The baseline to hold the other stepping workloads against. It has no items, so it reports time
// per frame alone.
void BM_W0_EmptyWorld(benchmark::State& state) {
    Quiet();
    World w;
    w.Step(kDt);
    for (auto _ : state) w.Step(kDt);
}
BENCHMARK(BM_W0_EmptyWorld)->Unit(benchmark::kMicrosecond);

// Reads, changes and writes the position each frame, so the transform setter gets a new value each
// time instead of one it already holds.
struct Mover : Component {
    void OnFrame() override {
        Vector3 p = GetTransform()->LocalPosition();
        p.x += GetWorld().GetTime().deltaTime;
        GetTransform()->SetLocalPosition(p);
    }
};

// One Mover per object. The step before the loop keeps first-frame work out of the timing, as in
// the other stepping benchmarks.
void BM_W1_MovingComponents(benchmark::State& state) {
    Quiet();
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) w.CreateGameObject("m")->AddComponent<Mover>();
    w.Step(kDt);
    for (auto _ : state) w.Step(kDt);
    PerItem(state, n);
}
BENCHMARK(BM_W1_MovingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Each tween is independent and loops by itself, so n tweens stay live for the whole run.
void BM_W2_EndlessTweens(benchmark::State& state) {
    Quiet();
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = w.CreateGameObject("t");
        Tweens::LocalMove(go->GetTransform(), {1, 1, 0}, 1).SetLoops(-1, LoopType::Restart);
    }
    w.Step(kDt);
    for (auto _ : state) w.Step(kDt);
    PerItem(state, n);
}
BENCHMARK(BM_W2_EndlessTweens)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The same moves as W2, but joined to start together inside one sequence. Comparing the two at
// equal n shows what the grouping costs or saves.
void BM_W2b_EndlessSequence(benchmark::State& state) {
    Quiet();
    World w;
    const int n = static_cast<int>(state.range(0));
    Sequence s = Tweens::CreateSequence();
    for (int i = 0; i < n; ++i) {
        GameObject* go = w.CreateGameObject("t");
        s.Join(Tweens::LocalMove(go->GetTransform(), {1, 1, 0}, 1));
    }
    // The loop is set on the sequence and not on its members, so all the moves restart together.
    s.SetLoops(-1, LoopType::Restart);
    w.Step(kDt);
    for (auto _ : state) w.Step(kDt);
    PerItem(state, n);
}
BENCHMARK(BM_W2b_EndlessSequence)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Empty on purpose: it only gives routines a component to run on, adding no frame work of its own.
struct Host : Component {};

// Adds one to the shared counter per resume and ends when run turns false. The coroutine holds
// references and not copies, so the caller's variables must live as long as it can be resumed.
Routine Count(const bool& run, std::int64_t& n) {
    while (run) {
        ++n;
        co_await NextFrame{};
    }
}

// All n routines belong to a single component. The flag stays true, so none of them ends during
// the run.
void BM_W3_RoutinesOnOneComponent(benchmark::State& state) {
    Quiet();
    World w;
    const int n = static_cast<int>(state.range(0));
    bool run = true;
    std::int64_t count = 0;
    auto* host = w.CreateGameObject("h")->AddComponent<Host>();
    for (int i = 0; i < n; ++i) host->StartRoutine(Count(run, count));
    w.Step(kDt);
    for (auto _ : state) w.Step(kDt);
    benchmark::DoNotOptimize(count);
    PerItem(state, n);
}
BENCHMARK(BM_W3_RoutinesOnOneComponent)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same number of routines as above, but spread over n objects with one Host each, so the
// difference includes the cost of the extra objects and components.
void BM_W3_RoutinesOneComponentEach(benchmark::State& state) {
    Quiet();
    World w;
    const int n = static_cast<int>(state.range(0));
    bool run = true;
    std::int64_t count = 0;
    for (int i = 0; i < n; ++i) w.CreateGameObject("h")->AddComponent<Host>()->StartRoutine(Count(run, count));
    w.Step(kDt);
    for (auto _ : state) w.Step(kDt);
    // The counter is otherwise unread, so this marks it as used for the compiler.
    benchmark::DoNotOptimize(count);
    PerItem(state, n);
}
BENCHMARK(BM_W3_RoutinesOneComponentEach)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The world is stepped but no scene is rendered, which leaves what the renderers cost merely by
// existing.
void BM_W4_SpriteRenderersNotDrawn(benchmark::State& state) {
    Quiet();
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) w.CreateGameObject("s")->AddComponent<SpriteRenderer>()->sprite = "Bench/Piece0";
    w.Step(kDt);
    for (auto _ : state) w.Step(kDt);
    PerItem(state, n);
}
BENCHMARK(BM_W4_SpriteRenderersNotDrawn)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The world is built and torn down inside the timed loop, so both are part of the figure along
// with the n objects.
void BM_CreateAndDestroySpriteObjects(benchmark::State& state) {
    Quiet();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        World w;
        std::vector<GameObject*> made;
        // Reserving up front keeps vector regrowth out of the loop that creates objects.
        made.reserve(n);
        for (int i = 0; i < n; ++i) {
            GameObject* go = w.CreateGameObject("s");
            go->AddComponent<SpriteRenderer>();
            made.push_back(go);
        }
        // Destruction starts once all n objects exist. The step after it is timed too, so work
        // left for the frame is counted.
        for (GameObject* go : made) w.Destroy(go);
        w.Step(kDt);
    }
    PerItem(state, n);
}
BENCHMARK(BM_CreateAndDestroySpriteObjects)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Creating alone, the figure the 30,000-renderer target is about.
void BM_CreateSpriteObjects(benchmark::State& state) {
    Quiet();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The world is built with the clock stopped. Holding it by pointer lets it also be
        // destroyed with the clock stopped, which a local object in the loop body would not allow.
        state.PauseTiming();
        auto w = std::make_unique<World>();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) w->CreateGameObject("s")->AddComponent<SpriteRenderer>();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    PerItem(state, n);
}
BENCHMARK(BM_CreateSpriteObjects)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
