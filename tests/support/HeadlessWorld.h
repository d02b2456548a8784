#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/Analytics.h"
#include "engine/Clock.h"
#include "engine/Notifications.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Sound.h"
#include "engine/TextResources.h"
#include "engine/World.h"

namespace vren::test {

// A world for tests: fake clock, in-memory preference store, recording sound player, in-memory notifications,
// the repo's data folder as resources and a fresh temporary persistent folder. Frames step at a fixed 0.02 s.
class HeadlessWorld {
public:
    HeadlessWorld();
    ~HeadlessWorld();

    engine::World& world() { return *world_; }
    engine::FakeClock& clock() { return *clock_; }
    engine::MemoryPreferenceStore& prefs() { return *prefs_; }
    engine::RecordingSoundPlayer& sound() { return *sound_; }
    engine::StoredLocalNotifications& notifications() { return *notifications_; }
    // Installed as both analytics services.
    engine::RecordingAnalytics& analytics() { return *analytics_; }
    const std::filesystem::path& persistent() const { return persistent_; }

    void Step(int frames = 1, float dt = 0.02f);
    // Steps frames until at least the given seconds of frame time have passed.
    void StepSeconds(double seconds, float dt = 0.02f);
    // Steps until the condition holds; false when maxFrames pass first.
    template <class F>
    bool StepUntil(F&& done, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Steps frames in real time (for work that runs on another thread, such as HTTP transfers) until the
    // condition holds; false when the seconds pass first.
    bool StepUntilRealTime(const std::function<bool()>& done, double seconds = 5);

private:
    std::filesystem::path persistent_;
    std::shared_ptr<engine::FakeClock> clock_;
    std::shared_ptr<engine::MemoryPreferenceStore> prefs_;
    std::shared_ptr<engine::RecordingSoundPlayer> sound_;
    std::shared_ptr<engine::StoredLocalNotifications> notifications_;
    std::shared_ptr<engine::RecordingAnalytics> analytics_;
    std::unique_ptr<engine::World> world_;
};

std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace vren::test
