#include <benchmark/benchmark.h>

#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "tools/levelbot/LevelBot.h"

// The busiest scene the game has: the last level's 9 x 8 board with its HUD, stepped and drawn at
// 720 x 1280, one frame per iteration.
static void BM_GameSceneLastLevelFrame(benchmark::State& state) {
    levelbot::Options options;
    options.data = VREN_TEST_DATA_DIR;
    levelbot::detail::Run run(40, 1, options);
    if (!run.Enter()) {
        state.SkipWithError("the level did not start");
        return;
    }
    engine::World& world = *engine::World::Current();
    engine::RenderAssets::Install(world, VREN_TEST_DATA_DIR);
    engine::Texture frame;
    engine::SceneRenderer::Render(world, frame);
    for (auto _ : state) {
        run.Step();
        engine::SceneRenderer::Render(world, frame);
        benchmark::DoNotOptimize(frame.Data());
    }
}
BENCHMARK(BM_GameSceneLastLevelFrame)->Unit(benchmark::kMillisecond);

// Headless play without drawing: how much faster than real time a level runs.
static void BM_GameSceneLastLevelStep(benchmark::State& state) {
    levelbot::Options options;
    options.data = VREN_TEST_DATA_DIR;
    levelbot::detail::Run run(40, 1, options);
    if (!run.Enter()) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) run.Step();
}
BENCHMARK(BM_GameSceneLastLevelStep)->Unit(benchmark::kMicrosecond);
