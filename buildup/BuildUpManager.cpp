#include "buildup/BuildUpManager.h"

#include <cstdio>

#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/RemoteBundleManager.h"
#include "ui/UIManager.h"

namespace QelBuildUp {
namespace {

class EngineBundleRequest final : public IBundleRequest {
public:
    explicit EngineBundleRequest(std::shared_ptr<engine::BundleRequest> r) : r_(std::move(r)) {}
    bool IsDone() const override { return r_->IsDone(); }
    std::shared_ptr<engine::ContentPackage> Package() const override { return r_->Package(); }
    float Progress() const override { return r_->Progress(); }

private:
    std::shared_ptr<engine::BundleRequest> r_;
};

class EngineBundleManager final : public IBundleManager {
public:
    explicit EngineBundleManager(engine::World& world) : m_(world) {}
    void SetBaseAddress(std::string url) override { m_.SetBaseAddress(std::move(url)); }
    void Initialise(std::function<void(bool)> done) override { m_.Initialise(std::move(done)); }
    bool IsInitialised() const override { return m_.IsInitialised(); }
    bool IsVersionCached(const std::string& name) const override { return m_.IsVersionCached(name); }
    std::shared_ptr<IBundleRequest> Request(const std::string& name) override {
        return std::make_shared<EngineBundleRequest>(m_.Request(name));
    }
    void Unload(const std::string& name) override { m_.Unload(name); }
    std::filesystem::path LocalPackagePath(const std::string& name) const override {
        return m_.LocalPackagePath(name);
    }

private:
    engine::RemoteBundleManager m_;
};

bool ProbabilitySwitchOn() {
    auto* ui = UIManager::Instance();
    return ui && ui->abTestTypePROBA;
}

// The text form of the episode row's bundle id, else of the episode number.
std::string BundleIdText(int episodeNo) {
    int id = episodeNo;
    if (auto* table = ServerDataTable::Instance())
        if (auto it = table->m_dicTableEpisode.find(episodeNo); it != table->m_dicTableEpisode.end())
            id = it->second.episode_bundle_id;
    return BuildUpManager::GetEpisodeFormatStringName(id);
}

}  // namespace

std::string BuildUpManager::GetEpisodeFormatStringName(int episodeNo) {
    char buf[32];
    std::snprintf(buf, sizeof buf, episodeNo < 10001 ? "%03d" : "%05d", episodeNo);
    return buf;
}

std::string BuildUpManager::GetEpisodeBundleName(int episodeNo) {
    std::string name = "ep-" + BundleIdText(episodeNo);
    return ProbabilitySwitchOn() ? name : name + "-b";
}

std::string BuildUpManager::GetEpisodeBundleNameB(int episodeNo) {
    std::string name = "ep-" + BundleIdText(episodeNo);
    return ProbabilitySwitchOn() ? name : name + "_b";
}

std::string BuildUpManager::GetEpisodeTemplateName(int episodeNo) {
    return ProbabilitySwitchOn() ? GetEpisodeBundleName(episodeNo) : GetEpisodeBundleNameB(episodeNo);
}

bool BuildUpManager::ExistNextEventEpisode() {
    auto* player = PlayerDataManager::Instance();
    auto* table = ServerDataTable::Instance();
    if (!player || !table) return false;
    return table->m_dicTableEpisode.contains(player->CurrentEventEpisodeNo + 1);
}

void BuildUpManager::SetUpBundleManager() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    Abm = bundleManagerFactory ? bundleManagerFactory(*world) : std::make_unique<EngineBundleManager>(*world);
    if (!Abm) return;
    if (auto* table = ServerDataTable::Instance()) Abm->SetBaseAddress(table->EpisodeBundleFilePath);
    Abm->Initialise([](bool) {});
}

std::filesystem::path BuildUpManager::LocalEpisodeBundlePath(int episodeNo) {
    if (!Abm) return {};
    return Abm->LocalPackagePath(GetEpisodeBundleName(episodeNo));
}

std::shared_ptr<engine::ContentPackage> BuildUpManager::LoadLocalEpisodeBundle(int episodeNo) {
    std::filesystem::path file = LocalEpisodeBundlePath(episodeNo);
    if (file.empty()) return nullptr;
    std::string why;
    auto package = engine::ContentPackage::OpenFile(file, {}, &why);
    if (!package) engine::Log::Warning("Shipped episode package does not open: " + why);
    return package;
}

void BuildUpManager::UnloadCachedBundle() {
    ReleaseCachedBundle();
}

void BuildUpManager::ReleaseCachedBundle() {
    if (!cachedAssetbundle) return;
    if (Abm) Abm->Unload(cachedAssetbundle->Name());
    cachedAssetbundle.reset();
}

void BuildUpManager::ResetPackageState() {
    cachedAssetbundle.reset();
    Abm.reset();
    isFirstSession = true;
    EpisodeNo = 1;
}

}  // namespace QelBuildUp
