#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/http/HttpClient.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/PackageIndex.h"

namespace engine {

class World;
struct Paths;

// Where a request's package came from.
enum class BundleSource { None, Loaded, Local, Cache, Download };

// One package request of the bundle manager, polled frame by frame.
class BundleRequest {
public:
    explicit BundleRequest(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && package_ != nullptr; }
    bool Failed() const { return done_ && package_ == nullptr; }
    // 0..1; 1 once done with a package.
    float Progress() const;
    const std::shared_ptr<ContentPackage>& Package() const { return package_; }
    BundleSource Source() const { return source_; }
    const std::string& Error() const { return error_; }

private:
    friend class RemoteBundleManager;
    std::string name_;
    bool done_ = false;
    std::shared_ptr<ContentPackage> package_;
    BundleSource source_ = BundleSource::None;
    std::string error_;
    HttpRequestHandle download_;
};

struct BundleManagerSetup {
    IHttpClient* http = nullptr;
    std::filesystem::path streamingAssets;  // shipped packages: <streamingAssets>/<platformFolder>/<name>
    std::filesystem::path persistentData;   // the version cache lives in <persistentData>/bundles
    std::string platformFolder = "Desktop";
    double indexTimeoutSeconds = 10;
    double downloadTimeoutSeconds = 120;
    PackageLimits limits;
};

// The remote bundle manager: packages by name from the shipped folder, the local version cache, or the
// server. The server folder (the base address) holds the packages and index.json with each one's size and
// SHA-256; a download is used only when both match, and is kept in the cache (written through a
// temporary file) with its hash in bundles/versions.json, so a later run opens it without the network.
// Everything completes on the main loop; a manager destroyed mid-request fails its open requests.
class RemoteBundleManager : public Object {
public:
    // The HTTP client and the folders come from the world's services.
    explicit RemoteBundleManager(World& world);
    RemoteBundleManager(World& world, BundleManagerSetup setup);
    ~RemoteBundleManager() override;

    const std::string& PlatformFolder() const { return setup_.platformFolder; }
    void SetBaseAddress(std::string url) { baseAddress_ = std::move(url); }
    const std::string& BaseAddress() const { return baseAddress_; }

    // Fetches the server index. `done` runs once on a later frame, with or without success; afterwards
    // the manager reports itself initialised either way (requests fetch the index again when it failed).
    void Initialise(std::function<void(bool ok)> done = nullptr);
    bool IsInitialised() const { return initialised_; }
    bool HasIndex() const { return index_.has_value(); }

    // A cached copy of the package exists and is the server's current version (any copy, while the
    // index is not known).
    bool IsVersionCached(const std::string& name) const;

    // The package by name: already loaded, else (with preferLocal) the shipped file, else the cached
    // version, else a download. The same request is handed out while a download for that name runs.
    std::shared_ptr<BundleRequest> Request(const std::string& name, bool preferLocal = false);
    std::shared_ptr<ContentPackage> Loaded(const std::string& name) const;
    // Forgets the loaded package (holders of it keep their copy alive until they let go).
    void Unload(const std::string& name);

    std::filesystem::path LocalPackagePath(const std::string& name) const;
    // The cache: versions.json, and the packages under files/.
    std::filesystem::path CacheFolder() const;
    std::filesystem::path CachedPackagePath(const std::string& name) const;

private:
    void FetchIndex();
    void OnIndex(const HttpResponse& r);
    void StartDownload(const std::shared_ptr<BundleRequest>& req);
    void OnDownloaded(const std::shared_ptr<BundleRequest>& req, const HttpResponse& r);
    std::shared_ptr<ContentPackage> OpenCached(const std::string& name);
    void DropCached(const std::string& name);
    void SaveVersions();
    void Finish(const std::shared_ptr<BundleRequest>& req, std::shared_ptr<ContentPackage> pkg,
                BundleSource src, std::string error = {});
    void CompleteInit(bool ok, const std::string& error);
    void Later(std::function<void()> fn);
    std::string JoinUrl(const std::string& file) const;

    BundleManagerSetup setup_;
    std::string baseAddress_;
    bool initialised_ = false;
    bool fetchingIndex_ = false;
    std::optional<PackageIndex> index_;
    PackageIndex versions_;
    std::vector<std::function<void(bool)>> initCallbacks_;
    std::vector<std::shared_ptr<BundleRequest>> waitingForIndex_;
    std::map<std::string, std::shared_ptr<BundleRequest>> downloading_;
    std::map<std::string, std::shared_ptr<ContentPackage>> loaded_;
    HttpRequestHandle indexRequest_;
    std::vector<std::function<void()>> later_;
};

}  // namespace engine
