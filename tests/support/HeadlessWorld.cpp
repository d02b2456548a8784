/*
 * Builds a world on fake services and moves its time by hand, so that tests do not depend on the
 * wall clock or on stored user data. The constructor installs the services before a test can
 * create objects, and the stepping helpers all go through Step. Only StepUntilRealTime also
 * watches real time.
 */
#include "tests/support/HeadlessWorld.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/Log.h"

namespace vren::test {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return std::filesystem::temp_directory_path();
    return std::filesystem::path(buf.data());
}

HeadlessWorld::HeadlessWorld()
    : persistent_(MakeTempDir("vren-test")),
      clock_(std::make_shared<engine::FakeClock>()),
      prefs_(std::make_shared<engine::MemoryPreferenceStore>()),
      sound_(std::make_shared<engine::RecordingSoundPlayer>()),
      notifications_(std::make_shared<engine::StoredLocalNotifications>()),
      analytics_(std::make_shared<engine::RecordingAnalytics>()),
      world_(std::make_unique<engine::World>()) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    world_->SetService<engine::IClock>(clock_);
    world_->SetService<engine::IPreferenceStore>(prefs_);
    engine::InstallSoundPlayer(*world_, sound_);
    world_->SetService<engine::ILocalNotifications>(notifications_);
    world_->SetService<engine::IAppEventLogger>(analytics_);
    world_->SetService<engine::ISecondAnalytics>(analytics_);
    auto paths = std::make_shared<engine::Paths>(engine::Paths::ForRoots(VREN_TEST_DATA_DIR, persistent_));
    world_->SetService<engine::Paths>(paths);
    world_->SetService<engine::ITextResources>(
        std::make_shared<engine::FileTextResources>(paths->resourceRoot));
    // A fixed seed repeats the same random draws on every run.
    world_->Rng().Seed(12345);
}

HeadlessWorld::~HeadlessWorld() {
    // The world goes first, so none of its objects outlives the folder. The error code keeps a
    // failed removal from throwing.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
}

void HeadlessWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run by this frame already reads the frame's new time.
        clock_->Advance(dt);
        world_->Step(dt);
    }
}

void HeadlessWorld::StepSeconds(double seconds, float dt) {
    // Whole frames only: 0.03 s at 0.02 s a frame takes two. The 1e-9 slack absorbs tiny rounding
    // shortfalls.
    double start = world_->GetTime().time;
    while (world_->GetTime().time - start + 1e-9 < seconds) Step(1, dt);
}

bool HeadlessWorld::StepUntilRealTime(const std::function<bool()>& done, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // a step.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace vren::test
