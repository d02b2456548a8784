/*
 * Measures one world step with ten thousand ticking components, and with a thousand waiting
 * coroutines. The world is built outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Ticker : Component {
    int n = 0;
    void OnFrame() override { ++n; }
};

void BM_StepTenThousandComponents(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    World w;
    for (int i = 0; i < 10000; ++i) w.CreateGameObject("t")->AddComponent<Ticker>();
    // Steps once untimed, so work done only on the first frame stays out of the result.
    w.Step(0.02f);
    for (auto _ : state) w.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepTenThousandComponents)->Unit(benchmark::kMicrosecond);

Routine Spin(double wait) {
    for (;;) {
        co_await NextFrame{};
        co_await WaitSeconds(wait);
    }
}

void BM_StepThousandRoutines(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    World w;
    for (int i = 0; i < 1000; ++i) {
        auto* c = w.CreateGameObject("r")->AddComponent<Ticker>();
        // Waits run from 0 to 0.06 s, so with 0.02 s steps the routines do not all resume on the
        // same frames.
        c->StartRoutine(Spin(0.01 * (i % 7)));
    }
    for (auto _ : state) w.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StepThousandRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
