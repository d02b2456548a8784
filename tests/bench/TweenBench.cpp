/*
 * Times World::Step while 5,000 endless tweens run, 1,250 of each of four kinds. The first step is
 * taken before timing, so the work of a tween's first frame is left out.
 */
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// 5,000 live tweens of mixed kinds, each on its own object, stepped once per frame.
void BM_StepFiveThousandTweens(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    World w;
    for (int i = 0; i < 5000; ++i) {
        Transform* t = w.CreateGameObject("t")->GetTransform();
        // Each kind loops with -1, without end, because a tween that finished would make later
        // iterations cheaper than earlier ones.
        switch (i % 4) {
            case 0:
                Tweens::LocalMove(t, {100, 50, 0}, 1).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Scale(t, 2, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tweens::PunchScale(t, {0.3f, 0.3f, 0}, 0.5f, 6, 0.5f).SetLoops(-1);
                break;
            default:
                Tweens::LocalPath(t, {{5, 5, 0}, {10, 0, 0}}, 1).SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    w.Step(0.02f);
    for (auto _ : state) w.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * 5000);
    // Read after the loop: a value below 5,000 would show that tweens ended during the run.
    state.counters["live"] = static_cast<double>(TweenManager::Of(w).ActiveCount());
}
BENCHMARK(BM_StepFiveThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
