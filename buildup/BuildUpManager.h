#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"

namespace engine {
class ContentPackage;
class World;
}  // namespace engine

namespace QelBuildUp {

// One package request of the bundle manager, polled frame by frame.
class IBundleRequest {
public:
    virtual ~IBundleRequest() = default;
    virtual bool IsDone() const = 0;
    // The package once done; none when the request failed.
    virtual std::shared_ptr<engine::ContentPackage> Package() const = 0;
    virtual float Progress() const = 0;
    bool Succeeded() const { return IsDone() && Package() != nullptr; }
};

// The remote bundle manager as the build-up uses it: downloaded episode packages from a base address,
// kept in a version cache, and the shipped folder's platform name.
class IBundleManager {
public:
    virtual ~IBundleManager() = default;
    virtual void SetBaseAddress(std::string url) = 0;
    virtual void Initialise(std::function<void(bool ok)> done) = 0;
    virtual bool IsInitialised() const = 0;
    virtual bool IsVersionCached(const std::string& name) const = 0;
    virtual std::shared_ptr<IBundleRequest> Request(const std::string& name) = 0;
    // Forgets the loaded bundle of that name with its objects.
    virtual void Unload(const std::string& name) = 0;
    // The shipped package file of that name: <streaming assets>/<platform folder>/<name>.
    virtual std::filesystem::path LocalPackagePath(const std::string& name) const = 0;
};

// The episode on screen, its objects and offered tasks, and the episode content package.
class BuildUpManager : public MonoSingleton<BuildUpManager> {
public:
    static constexpr int EVENT_EPISODE_STARTING_NO = 10000;

    inline static bool isFirstSession = true;
    inline static int EpisodeNo = 1;
    // The remote bundle manager, made at boot.
    inline static std::unique_ptr<IBundleManager> Abm;
    // The package of the episode on screen, or none.
    inline static std::shared_ptr<engine::ContentPackage> cachedAssetbundle;

    // Makes the bundle managers; tests put a fake here. Unset: the engine's remote bundle manager on
    // the world's HTTP client and folders.
    inline static std::function<std::unique_ptr<IBundleManager>(engine::World&)> bundleManagerFactory;

    // "001" for 1, "012" for 12, "10001" for 10001.
    static std::string GetEpisodeFormatStringName(int episodeNo);
    // The package name ("ep-001-b", or "ep-001" with the probability A/B switch on) and the name of the
    // template inside it ("ep-001_b" / "ep-001"), from the episode row's bundle id.
    static std::string GetEpisodeBundleName(int episodeNo);
    static std::string GetEpisodeBundleNameB(int episodeNo);
    // The template name the package of the episode is loaded by.
    static std::string GetEpisodeTemplateName(int episodeNo);

    // Whether the episode table has a row for the event episode after the player's current one.
    static bool ExistNextEventEpisode();

    // A new bundle manager as Abm, its base address the "BUNDLE_PATH" option, initialisation started
    // with a callback that does nothing.
    static void SetUpBundleManager();
    // The shipped package file of an episode; empty when there is no bundle manager.
    static std::filesystem::path LocalEpisodeBundlePath(int episodeNo);
    // Opens the shipped package of an episode; none when the file is missing, damaged or unsafe.
    static std::shared_ptr<engine::ContentPackage> LoadLocalEpisodeBundle(int episodeNo);

    // Releases the cached episode package, when there is one.
    void UnloadCachedBundle();
    static void ReleaseCachedBundle();
    bool HasCachedBundle() const { return cachedAssetbundle != nullptr; }

    // Drops the statics of the package state (a world that ends, tests).
    static void ResetPackageState();

private:
};

}  // namespace QelBuildUp
