#include "engine/packages/RemoteBundleManager.h"

#include <algorithm>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "engine/http/StageHook.h"

namespace engine {
namespace {

BundleManagerSetup SetupFromWorld(World& world) {
    BundleManagerSetup s;
    s.http = world.GetService<IHttpClient>();
    if (const Paths* p = world.GetService<Paths>()) {
        s.streamingAssets = p->streamingAssets;
        s.persistentData = p->persistentData;
    }
    return s;
}

constexpr std::size_t kMaxIndexBytes = 4u << 20;

}  // namespace

float BundleRequest::Progress() const {
    if (done_) return package_ ? 1.0f : 0.0f;
    return download_.Valid() ? download_.Progress() : 0.0f;
}

RemoteBundleManager::RemoteBundleManager(World& world) : RemoteBundleManager(world, SetupFromWorld(world)) {}

RemoteBundleManager::RemoteBundleManager(World& world, BundleManagerSetup setup) : setup_(std::move(setup)) {
    AddGuardedStageHook(world, FrameStage::BeginFrame, LifeToken(), [this] {
        auto batch = std::move(later_);
        later_.clear();
        for (auto& fn : batch) fn();
    });
    if (auto text = ReadWholeFile(CacheFolder() / "versions.json"))
        if (auto v = PackageIndex::Parse(*text)) versions_ = std::move(*v);
}

RemoteBundleManager::~RemoteBundleManager() {
    indexRequest_.Cancel();
    for (auto& [name, req] : downloading_) {
        req->download_.Cancel();
        req->done_ = true;
        req->error_ = "bundle manager closed";
    }
}

std::filesystem::path RemoteBundleManager::LocalPackagePath(const std::string& name) const {
    return setup_.streamingAssets / setup_.platformFolder / name;
}

std::filesystem::path RemoteBundleManager::CacheFolder() const {
    return setup_.persistentData / "bundles";
}

std::filesystem::path RemoteBundleManager::CachedPackagePath(const std::string& name) const {
    return CacheFolder() / "files" / name;
}

std::string RemoteBundleManager::JoinUrl(const std::string& file) const {
    if (!baseAddress_.empty() && baseAddress_.back() == '/') return baseAddress_ + file;
    return baseAddress_ + "/" + file;
}

void RemoteBundleManager::Later(std::function<void()> fn) {
    later_.push_back(std::move(fn));
}

void RemoteBundleManager::Initialise(std::function<void(bool)> done) {
    if (done) initCallbacks_.push_back(std::move(done));
    if (fetchingIndex_) return;
    if (baseAddress_.empty()) {
        Later([this] { CompleteInit(false, "no bundle address"); });
        return;
    }
    FetchIndex();
}

void RemoteBundleManager::FetchIndex() {
    if (!setup_.http) {
        Later([this] { CompleteInit(false, "no HTTP client"); });
        return;
    }
    fetchingIndex_ = true;
    auto req = HttpRequest::Get(JoinUrl("index.json")).WithTimeout(setup_.indexTimeoutSeconds);
    req.maxReplyBytes = kMaxIndexBytes;
    indexRequest_ = setup_.http->Send(
        std::move(req), [this](const HttpResponse& r) { OnIndex(r); }, this);
}

void RemoteBundleManager::OnIndex(const HttpResponse& r) {
    fetchingIndex_ = false;
    if (!r.Ok()) {
        CompleteInit(false, r.error);
        return;
    }
    auto parsed = PackageIndex::Parse(r.body);
    if (!parsed) {
        Log::Warning("Bundle index does not read");
        CompleteInit(false, "bad index");
        return;
    }
    index_ = std::move(*parsed);
    CompleteInit(true, {});
}

void RemoteBundleManager::CompleteInit(bool ok, const std::string& error) {
    initialised_ = true;
    auto waiting = std::move(waitingForIndex_);
    waitingForIndex_.clear();
    for (auto& req : waiting) {
        if (index_) {
            StartDownload(req);
        } else {
            downloading_.erase(req->Name());
            Finish(req, nullptr, BundleSource::None, "no bundle index: " + error);
        }
    }
    auto callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    for (auto& cb : callbacks) cb(ok);
}

bool RemoteBundleManager::IsVersionCached(const std::string& name) const {
    const PackageIndexEntry* have = versions_.Find(name);
    if (!have || !IsValidPackageName(name)) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(CachedPackagePath(name), ec)) return false;
    if (index_)
        if (const PackageIndexEntry* current = index_->Find(name)) return *current == *have;
    return true;
}

std::shared_ptr<BundleRequest> RemoteBundleManager::Request(const std::string& name, bool preferLocal) {
    auto req = std::make_shared<BundleRequest>(name);
    if (!IsValidPackageName(name)) {
        Finish(req, nullptr, BundleSource::None, "bad package name");
        return req;
    }
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        Finish(req, it->second, BundleSource::Loaded);
        return req;
    }
    if (auto it = downloading_.find(name); it != downloading_.end()) return it->second;
    if (preferLocal) {
        std::string why;
        if (auto pkg = ContentPackage::OpenFile(LocalPackagePath(name), setup_.limits, &why)) {
            loaded_[name] = pkg;
            Finish(req, pkg, BundleSource::Local);
            return req;
        }
    }
    if (IsVersionCached(name)) {
        if (auto pkg = OpenCached(name)) {
            loaded_[name] = pkg;
            Finish(req, pkg, BundleSource::Cache);
            return req;
        }
    }
    if (!index_) {
        if (baseAddress_.empty()) {
            Finish(req, nullptr, BundleSource::None, "no bundle address");
            return req;
        }
        // The index failed or has not come yet: fetch it, then download.
        downloading_[name] = req;
        waitingForIndex_.push_back(req);
        if (!fetchingIndex_) FetchIndex();
        return req;
    }
    StartDownload(req);
    return req;
}

void RemoteBundleManager::StartDownload(const std::shared_ptr<BundleRequest>& req) {
    const std::string& name = req->Name();
    const PackageIndexEntry* entry = index_ ? index_->Find(name) : nullptr;
    if (!entry || entry->size == 0 || entry->size > setup_.limits.maxPackageBytes || !setup_.http) {
        downloading_.erase(name);
        Finish(req, nullptr, BundleSource::None,
               !entry ? "package not on the server" : "package not loadable");
        return;
    }
    downloading_[name] = req;
    auto http = HttpRequest::Get(JoinUrl(name)).WithTimeout(setup_.downloadTimeoutSeconds);
    // The reply may come gzip-encoded on top of the package's own compression, a little larger on the wire
    // than the package; inflated, it must still fit the indexed size (checked exactly once it is here).
    auto size = static_cast<std::size_t>(entry->size);
    http.maxReplyBytes = std::min(setup_.limits.maxPackageBytes, size + size / 512 + 1024);
    // The request holds the download's handle, so the completion holds the request only weakly.
    std::weak_ptr<BundleRequest> weak = req;
    req->download_ = setup_.http->Send(
        std::move(http),
        [this, weak](const HttpResponse& r) {
            if (auto strong = weak.lock()) OnDownloaded(strong, r);
        },
        this);
}

void RemoteBundleManager::OnDownloaded(const std::shared_ptr<BundleRequest>& req, const HttpResponse& r) {
    const std::string name = req->Name();
    downloading_.erase(name);
    if (!r.Ok()) {
        Finish(req, nullptr, BundleSource::None, r.error);
        return;
    }
    const PackageIndexEntry* entry = index_ ? index_->Find(name) : nullptr;
    if (!entry || r.body.size() != entry->size || Sha256Hex(r.body) != entry->sha256) {
        Log::Warning("Bundle download does not match the index");
        Finish(req, nullptr, BundleSource::None, "download does not match the index");
        return;
    }
    std::string why;
    auto pkg = ContentPackage::Open(r.body, name, setup_.limits, &why);
    if (!pkg) {
        Log::Warning("Downloaded bundle does not open: " + why);
        Finish(req, nullptr, BundleSource::None, "package damaged: " + why);
        return;
    }
    if (WriteFileAtomic(CachedPackagePath(name), r.body)) {
        versions_.Set(name, *entry);
        SaveVersions();
    } else {
        Log::Warning("Bundle cache write failed");
    }
    loaded_[name] = pkg;
    Finish(req, pkg, BundleSource::Download);
}

std::shared_ptr<ContentPackage> RemoteBundleManager::OpenCached(const std::string& name) {
    const PackageIndexEntry* have = versions_.Find(name);
    auto bytes = ReadWholeFile(CachedPackagePath(name));
    std::shared_ptr<ContentPackage> pkg;
    if (have && bytes && bytes->size() == have->size && Sha256Hex(*bytes) == have->sha256)
        pkg = ContentPackage::Open(*bytes, name, setup_.limits);
    if (!pkg) {
        Log::Warning("Cached bundle damaged; fetching it again");
        DropCached(name);
    }
    return pkg;
}

void RemoteBundleManager::DropCached(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(CachedPackagePath(name), ec);
    versions_.Remove(name);
    SaveVersions();
}

void RemoteBundleManager::SaveVersions() {
    if (!WriteFileAtomic(CacheFolder() / "versions.json", versions_.ToJson()))
        Log::Warning("Bundle version cache write failed");
}

std::shared_ptr<ContentPackage> RemoteBundleManager::Loaded(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second;
}

void RemoteBundleManager::Unload(const std::string& name) {
    loaded_.erase(name);
}

void RemoteBundleManager::Finish(const std::shared_ptr<BundleRequest>& req,
                                 std::shared_ptr<ContentPackage> pkg, BundleSource src, std::string error) {
    req->package_ = std::move(pkg);
    req->source_ = req->package_ ? src : BundleSource::None;
    req->error_ = std::move(error);
    req->done_ = true;
}

}  // namespace engine
