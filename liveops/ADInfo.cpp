/*
 * Reads the ad settings from JSON, keeps one copy per running world and answers which ad unit ids
 * to use. ReadJson copies a parsed object over the defaults, and Init then picks the group of ids
 * that the getters read. Until Init has run there is no group, and the getters return empty ids.
 */
#include "liveops/ADInfo.h"

#include "core/Util.h"
#include "engine/World.h"

namespace {

// A missing key or a value that does not convert leaves out untouched, so the default stands:
// without "_loadSeconds" the field stays 1.
template <class T>
void Read(const engine::Json& j, const char* key, T& out) {
    if (!j.is_object() || !j.contains(key)) return;
    if (std::optional<T> v = engine::JsonAs<T>(j[key])) out = *v;
}

// Ids are appended and entries that are not strings are skipped: ["a", 5, "b"] adds "a" and "b".
void ReadGroup(const engine::Json& j, const char* key, ADInfo::ADIDGroup& out) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_object()) return;
    const engine::Json& g = j[key];
    Read(g, "_bannerId", out._bannerId);
    auto list = [&](const char* name, std::vector<std::string>& ids) {
        if (!g.contains(name) || !g[name].is_array()) return;
        for (const engine::Json& id : g[name])
            if (id.is_string()) ids.push_back(id.get<std::string>());
    };
    list("_interstitialIds", out._interstitialIds);
    list("_rewardedAdIds", out._rewardedAdIds);
}

}  // namespace

ADInfo& ADInfo::Instance() {
    // Kept with the running world, so each world reads its own resources once.
    engine::World* w = engine::World::Current();
    if (!w) {
        static ADInfo none;
        return none;
    }
    if (ADInfo* loaded = w->GetService<ADInfo>()) return *loaded;
    std::shared_ptr<ADInfo> info = Util::LoadAsset<ADInfo>(_assetName);
    if (!info) info = std::make_shared<ADInfo>();
    // An empty configuration is stored too, so a missing file is not looked for on each call.
    w->SetService<ADInfo>(info);
    return *info;
}

// The test group is used only with _useTestAD on and no _testDeviceID; with a device id set, the
// Android group is chosen. The pointer refers into this object, so it is valid only as long as the
// object is.
void ADInfo::Init() {
    _appId = _androidAppId;
    _targetAdGroup = _useTestAD && _testDeviceID.empty() ? &_testAdUnit : &_androidAdUnit;
}

std::string ADInfo::GetBannerID() const {
    return _targetAdGroup ? _targetAdGroup->_bannerId : std::string();
}

std::vector<std::string> ADInfo::GetInterstitialID() const {
    return _targetAdGroup ? _targetAdGroup->_interstitialIds : std::vector<std::string>();
}

std::vector<std::string> ADInfo::GetRewardID() const {
    return _targetAdGroup ? _targetAdGroup->_rewardedAdIds : std::vector<std::string>();
}

ADInfo::AdRequest ADInfo::CreateAdRequest(bool) const {
    return {};
}

bool ADInfo::ReadJson(const engine::Json& j) {
    if (!j.is_object()) return false;
    Read(j, "_androidAppId", _androidAppId);
    Read(j, "_iosAppId", _iosAppId);
    ReadGroup(j, "_androidAdUnit", _androidAdUnit);
    ReadGroup(j, "_iOSAdUnit", _iOSAdUnit);
    ReadGroup(j, "_testAdUnit", _testAdUnit);
    Read(j, "_loadWaitingLimitTime", _loadWaitingLimitTime);
    Read(j, "_useTestAD", _useTestAD);
    Read(j, "_testDeviceID", _testDeviceID);
    Read(j, "_service", _service);
    Read(j, "_loadSeconds", _loadSeconds);
    Read(j, "_fillRate", _fillRate);
    Read(j, "_failRate", _failRate);
    Read(j, "_watchSeconds", _watchSeconds);
    return true;
}
