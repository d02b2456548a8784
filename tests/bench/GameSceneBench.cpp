#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <ctime>

#ifdef __linux__
#include <dirent.h>
#include <sched.h>
#endif
#include <unistd.h>

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "tools/levelbot/LevelBot.h"

// The busiest scene the game has: the last level's 9 x 8 board with its HUD at 720 x 1280.

namespace {

std::unique_ptr<levelbot::detail::Run> EnterLastLevel(benchmark::State& state) {
    levelbot::Options options;
    options.data = VREN_TEST_DATA_DIR;
    auto run = std::make_unique<levelbot::detail::Run>(40, 1, options);
    if (!run->Enter()) {
        state.SkipWithError("the level did not start");
        return nullptr;
    }
    return run;
}

// Keeps every thread of the process (the drawing pool included) on the one CPU the caller runs on, and
// gives the old masks back when it goes: the frame then costs what it costs on one core.
class OneCore {
public:
    OneCore() {
#ifdef __linux__
        cpu_set_t one;
        CPU_ZERO(&one);
        int cpu = sched_getcpu();
        CPU_SET(cpu < 0 ? 0 : cpu, &one);
        if (DIR* dir = opendir("/proc/self/task")) {
            while (dirent* e = readdir(dir)) {
                if (e->d_name[0] == '.') continue;
                pid_t tid = static_cast<pid_t>(std::stoi(e->d_name));
                cpu_set_t old;
                if (sched_getaffinity(tid, sizeof old, &old) != 0) continue;
                if (sched_setaffinity(tid, sizeof one, &one) == 0) saved_.push_back({tid, old});
            }
            closedir(dir);
        }
#endif
    }
    ~OneCore() {
#ifdef __linux__
        for (const auto& [tid, mask] : saved_) sched_setaffinity(tid, sizeof mask, &mask);
#endif
    }
    bool Pinned() const {
#ifdef __linux__
        return !saved_.empty();
#else
        return false;
#endif
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
#ifdef __linux__
    std::vector<std::pair<pid_t, cpu_set_t>> saved_;
#endif
};

// CPU time of every thread of the process, in milliseconds.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void DrawLastLevel(benchmark::State& state, bool oneCore) {
    auto run = EnterLastLevel(state);
    if (!run) return;
    engine::World& world = *engine::World::Current();
    engine::RenderAssets::Install(world, VREN_TEST_DATA_DIR);
    engine::Texture frame;
    engine::SceneRenderer::Render(world, frame);  // warms the caches and starts the drawing pool
    std::unique_ptr<OneCore> pin;
    if (oneCore) {
        pin = std::make_unique<OneCore>();
        if (!pin->Pinned()) {
            state.SkipWithError("cannot keep the process on one CPU");
            return;
        }
    }
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        engine::SceneRenderer::Render(world, frame);
        benchmark::DoNotOptimize(frame.Data());
    }
    // The work of all drawing threads together: what the frame would cost one core on a quiet machine.
    state.counters["cpu_ms_all_threads"] =
        benchmark::Counter((ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations()));
    state.counters["width"] = frame.Width();
    state.counters["height"] = frame.Height();
}

}  // namespace

// Headless play without drawing: one 60 Hz frame of the level.
static void BM_GameSceneLastLevelStep(benchmark::State& state) {
    auto run = EnterLastLevel(state);
    if (!run) return;
    for (auto _ : state) run->Step();
}
BENCHMARK(BM_GameSceneLastLevelStep)->Unit(benchmark::kMicrosecond);

// The frame drawn by the whole drawing pool.
static void BM_GameSceneLastLevelDrawThreaded(benchmark::State& state) {
    DrawLastLevel(state, false);
}
BENCHMARK(BM_GameSceneLastLevelDrawThreaded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with every thread of the process on one core.
static void BM_GameSceneLastLevelDrawOneCore(benchmark::State& state) {
    DrawLastLevel(state, true);
}
BENCHMARK(BM_GameSceneLastLevelDrawOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame stepped and drawn, as the game loop does it.
static void BM_GameSceneLastLevelFrame(benchmark::State& state) {
    auto run = EnterLastLevel(state);
    if (!run) return;
    engine::World& world = *engine::World::Current();
    engine::RenderAssets::Install(world, VREN_TEST_DATA_DIR);
    engine::Texture frame;
    engine::SceneRenderer::Render(world, frame);
    for (auto _ : state) {
        run->Step();
        engine::SceneRenderer::Render(world, frame);
        benchmark::DoNotOptimize(frame.Data());
    }
}
BENCHMARK(BM_GameSceneLastLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawn frame written out as a PNG screenshot.
static void BM_GameSceneScreenshotPng(benchmark::State& state) {
    auto run = EnterLastLevel(state);
    if (!run) return;
    engine::World& world = *engine::World::Current();
    engine::RenderAssets::Install(world, VREN_TEST_DATA_DIR);
    engine::Texture frame;
    engine::SceneRenderer::Render(world, frame);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vren_bench_shot_" + std::to_string(::getpid()) + ".png");
    for (auto _ : state)
        if (!engine::WritePng(frame, file)) {
            state.SkipWithError("the screenshot was not written");
            break;
        }
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_GameSceneScreenshotPng)->Unit(benchmark::kMillisecond)->UseRealTime();
