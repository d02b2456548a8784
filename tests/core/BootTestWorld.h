/*
 * Runs the boot scene in a headless world without a network, with a scripted bundle manager in
 * place of the real one. Test and manager share one Script: the test fills in the answers before
 * the boot, and the manager records what it was asked. The script outlives any single manager, so
 * its records span a retry that makes a second one. The world's constructor installs the factory,
 * which has to happen before Boot() because the boot obtains its manager through that service.
 */
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "buildup/BuildUpManager.h"
#include "core/BootScene.h"
#include "core/GameDataLoadManager.h"
#include "core/GlobalSetting.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/SceneFirstLoad.h"
#include "core/ServerDataTable.h"
#include "engine/Analytics.h"
#include "engine/Reachability.h"
#include "engine/packages/ContentPackage.h"
#include "tests/support/HeadlessWorld.h"

namespace vren::test {

// A bundle manager double: initialises after a number of frames (or never), answers requests by name
// from a script (a package, or a failure), and finds shipped packages in the repo's streaming assets.
class FakeBundleManager final : public QelBuildUp::IBundleManager {
public:
    // `initFrames` and `packages` are set by the test; the other members are filled in by the
    // manager. A name absent from `packages` makes its request fail.
    struct Script {
        int initFrames = 1;  // negative: never initialises
        std::map<std::string, std::shared_ptr<engine::ContentPackage>> packages;
        std::vector<std::string> requests;
        std::vector<std::string> unloads;
        int made = 0;
        double madeAtTime = -1;
    };

    FakeBundleManager(engine::World& w, std::shared_ptr<Script> s) : world_(w), s_(std::move(s)) {
        // Counted in the constructor, so a second manager raises `made` to 2 and replaces the
        // recorded time.
        ++s_->made;
        s_->madeAtTime = w.GetTime().time;
    }
    void SetBaseAddress(std::string url) override { base_ = std::move(url); }
    // `done` is called at once with true, even when the manager will never be ready, so readiness
    // has to be polled with IsInitialised(). Called on frame 5 with `initFrames` 1, the manager is
    // ready from frame 6.
    void Initialise(std::function<void(bool)> done) override {
        if (s_->initFrames >= 0) readyFrame_ = world_.GetTime().frameCount + s_->initFrames;
        if (done) done(true);
    }
    bool IsInitialised() const override {
        // A ready frame of -1 means that Initialise() has not run or that the script forbids it
        // ever finishing.
        return readyFrame_ >= 0 && world_.GetTime().frameCount >= readyFrame_;
    }
    bool IsVersionCached(const std::string&) const override { return false; }
    // Names are recorded in order with repeats kept, which lets a test count retries. The answer
    // is complete when returned; a failure is a request whose package is null.
    std::shared_ptr<QelBuildUp::IBundleRequest> Request(const std::string& name) override {
        s_->requests.push_back(name);
        auto r = std::make_shared<Request_>();
        if (auto it = s_->packages.find(name); it != s_->packages.end()) r->package = it->second;
        return r;
    }
    void Unload(const std::string& name) override { s_->unloads.push_back(name); }
    // Builds the path without looking whether the file exists; finding that out is left to the
    // caller.
    std::filesystem::path LocalPackagePath(const std::string& name) const override {
        return std::filesystem::path(VREN_TEST_DATA_DIR) / "StreamingAssets" / "Desktop" / name;
    }

private:
    struct Request_ final : QelBuildUp::IBundleRequest {
        std::shared_ptr<engine::ContentPackage> package;
        bool IsDone() const override { return true; }
        std::shared_ptr<engine::ContentPackage> Package() const override { return package; }
        float Progress() const override { return package ? 1.0f : 0.0f; }
    };
    // Held by reference, so the world must outlive the manager.
    engine::World& world_;
    std::shared_ptr<Script> s_;
    std::int64_t readyFrame_ = -1;
    std::string base_;
};

class FakeBundleManagerFactory final : public QelBuildUp::IBundleManagerFactory {
public:
    explicit FakeBundleManagerFactory(std::shared_ptr<FakeBundleManager::Script> s) : s_(std::move(s)) {}
    // Each call makes a new manager on the same script.
    std::unique_ptr<QelBuildUp::IBundleManager> Make(engine::World& w) override {
        return std::make_unique<FakeBundleManager>(w, s_);
    }

private:
    std::shared_ptr<FakeBundleManager::Script> s_;
};

// The boot scene in a headless world with a fake bundle manager; statics the boot touches are put back
// afterwards.
class BootTestWorld {
public:
    // The package state, the configuration and the load flag are static, so a previous test's
    // values would still be there. They are cleared before the boot can see them.
    BootTestWorld() {
        script = std::make_shared<FakeBundleManager::Script>();
        QelBuildUp::BuildUpManager::ResetPackageState();
        world().SetService<QelBuildUp::IBundleManagerFactory>(
            std::make_shared<FakeBundleManagerFactory>(script));
        GlobalSetting::ConfigData = ConfigJson{};
        GameDataLoadManager::IsDone = false;
    }
    // The body runs before the members are destroyed, so the package state is dropped while the
    // world still exists.
    ~BootTestWorld() {
        QelBuildUp::BuildUpManager::ResetPackageState();
        ServerDataTable::MAX_EPISODE = maxEpisode_;
        GlobalSetting::ConfigData = ConfigJson{};
    }

    HeadlessWorld& hw() { return hw_; }
    engine::World& world() { return hw_.world(); }
    engine::IPreferenceStore& prefs() { return world().Prefs(); }

    // Call it before Boot(); the tests treat a world without this call as offline. The verifier is
    // given its verified status directly, so no connection is tried.
    void SetOnline() {
        auto v = std::make_shared<engine::ReachabilityVerifier>();
        v->SetStatus(engine::ReachabilityStatus::NetVerified);
        world().SetService<engine::ReachabilityVerifier>(v);
    }

    void Boot() {
        RegisterBootScene(world());
        world().LoadBootScene("Boot");
    }
    // The scene manager may not exist in the first frames, which counts as no request yet. Asking
    // is enough: Boot() registers just the boot scene, so the Lobby itself need not load.
    bool LobbyRequested() const {
        auto* scenes = SceneControlManager::InstanceIfAny();
        return scenes && scenes->RequestedSceneType == SceneType::Lobby;
    }
    // Steps until the boot asks for the Lobby; false when it does not within the frames.
    bool RunBoot(int maxFrames = 3000) {
        Boot();
        return hw_.StepUntil([this] { return LobbyRequested(); }, maxFrames);
    }
    // What the analytics service received of one of the boot's events, in order.
    std::vector<engine::AnalyticsRecord> Events(SceneFirstLoad::BootEvent e) {
        using BE = SceneFirstLoad::BootEvent;
        // The names must match those the boot sends. The last arm takes whatever is left, so a new
        // kind of event needs an arm of its own or it reads as a failed load.
        const char* name = e == BE::DailyPlayerStatus    ? "DAILY_PLAYER_STATUS_M"
                           : e == BE::PlayerSessionStart ? "PLAYER_SESSION_START_M"
                           : e == BE::PlayerADSource     ? "SEGMENT_UA_SOURCE_M"
                                                         : "FAILED_LOAD_ASSET_BUNDLE";
        return hw_.analytics().Named(name);
    }
    // One parameter of a recorded event; a missing one or another kind reads as the default.
    template <class T>
    static T Param(const engine::AnalyticsRecord& r, const std::string& key) {
        // The type must match the stored one exactly. Since a missing key gives T{}, Param<int>
        // returns 0 both for an absent parameter and for a recorded 0.
        auto it = r.params.find(key);
        if (it == r.params.end()) return T{};
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : T{};
    }

    std::shared_ptr<FakeBundleManager::Script> script;

private:
    HeadlessWorld hw_;
    // Taken when the world is built and put back by the destructor, because loading the tables or
    // a test may change the maximum.
    int maxEpisode_ = ServerDataTable::MAX_EPISODE;
};

}  // namespace vren::test
