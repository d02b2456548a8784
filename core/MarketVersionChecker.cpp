/*
 * Fetches the app's store page, extracts the version shown there and compares it with the running
 * version. Initialize sets up the address and ids and starts the download routine, which passes a
 * matched version to versionReady; that stores it and lets UpdateVersionState set the result and
 * open the banner. When the address, the HTTP client or a match is missing, the routine ends
 * quietly and the state stays as it was.
 */
#include "core/MarketVersionChecker.h"

#include <cctype>
#include <charconv>
#include <regex>
#include <string_view>
#include <vector>

#include "core/DeploySettings.h"
#include "core/GameConfigValue.h"
#include "core/GlobalSetting.h"
#include "core/SceneControlManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/http/FormEncoding.h"
#include "engine/http/HttpClient.h"
#include "ui/BannerManager.h"

namespace {

// Empty parts are kept: "1.2." gives "1", "2" and "", and an empty string gives one empty part, so
// the result has at least one element.
std::vector<std::string> SplitDots(const std::string& s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        std::size_t dot = s.find('.', from);
        out.push_back(s.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return out;
}

// The whole part as a number; 0 when it is not one.
int WholeNumber(const std::string& s) {
    int v = 0;
    // The end check rejects trailing text, so "12b" gives 0 rather than 12; a number too large for
    // int gives 0 as well.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    return v;
}

std::string WithoutBlanks(std::string s) {
    // Taking unsigned char matters: std::isspace is undefined for negative values, which plain
    // char can hold for bytes above 0x7F.
    std::erase_if(s, [](unsigned char c) { return std::isspace(c) != 0; });
    return s;
}

}  // namespace

void MarketVersionChecker::Initialize() {
    appBundleId = GameConfigValue::BundleName();
    currentVersion = GlobalSetting::ConfigData.AppVersion;
    // An address assigned beforehand wins over the deployment setting.
    if (AndroidUrl.empty()) {
        std::string base = DeploySettings::Current().Get(kStoreDetailsUrlKey);
        while (!base.empty() && base.back() == '/') base.pop_back();
        if (!base.empty()) AndroidUrl = base + "/store/apps/details?id=";
    }
    auto* scenes = SceneControlManager::InstanceIfAny();
    if (scenes && scenes->CurrentSceneType == SceneType::MapTool) return;
    StartRoutine(ProcessGettingStoreVersion());
}

engine::Routine MarketVersionChecker::ProcessGettingStoreVersion() {
    storeVersion.clear();
    auto* http = GetWorld().GetService<engine::IHttpClient>();
    if (!http || AndroidUrl.empty()) co_return;
    auto request = engine::HttpRequest::Get(AndroidUrl + engine::UrlEncode(appBundleId));
    // A store page is far below this; anything larger is not one.
    request.maxReplyBytes = kMaxPageBytes;
    // Shared with the reply callback, so the storage stays valid even if the routine ends before
    // the callback runs.
    auto page = std::make_shared<std::optional<std::string>>();
    engine::HttpRequestHandle handle = http->Send(
        std::move(request),
        [page](const engine::HttpResponse& r) { *page = r.Ok() ? r.body : std::string(); }, this);
    while (!handle.IsDone()) co_await engine::NextFrame{};
    // No value means the callback never ran. A failed reply stores an empty string instead, in
    // which MatchStoreVersion finds no marker.
    if (!page->has_value()) co_return;
    if (auto version = MatchStoreVersion(**page)) versionReady(*version);
}

void MarketVersionChecker::versionReady(const std::string& version) {
    storeVersion = WithoutBlanks(version);
    storeVersionReady = true;
    UpdateVersionState();
}

std::optional<std::string> MarketVersionChecker::MatchStoreVersion(const std::string& page) const {
    // The pattern starts with this text: match only in a short window after it, since the regex engine
    // recurses per character and a whole page could exhaust the stack.
    static constexpr std::string_view kMarker = "Current Version</div>";
    static constexpr std::size_t kWindow = 1024;
    try {
        // Built inside the try because an invalid AndroidRegex makes the constructor throw.
        std::regex pattern(AndroidRegex);
        std::smatch match;
        for (std::size_t at = page.find(kMarker); at != std::string::npos; at = page.find(kMarker, at + 1)) {
            // substr stops at the page's end, so a marker near it just gives a shorter window. A
            // window without a match moves the search on to the next marker.
            std::string window = page.substr(at, kWindow);
            if (std::regex_search(window, match, pattern) && match.size() > 1 && match[1].matched)
                return WithoutBlanks(match[1].str());
        }
    } catch (const std::exception& e) {
        // A bad pattern or a page too complex for the matcher reads as no version.
        engine::Log::Warning(std::string("Store page does not match: ") + e.what());
    }
    return std::nullopt;
}

MarketVersionChecker::VersionState MarketVersionChecker::Compare(const std::string& current,
                                                                 const std::string& store) {
    auto mine = SplitDots(current);
    auto theirs = SplitDots(store);
    // Fewer than three parts on either side cannot be compared; parts after the third are ignored.
    if (mine.size() < 3 || theirs.size() < 3) return VersionState::None;
    for (int i = 0; i < 3; ++i) {
        int a = WholeNumber(mine[i]), b = WholeNumber(theirs[i]);
        // The first differing part decides: "1.4.9" against "1.5.0" stops at 4 < 5 with OldVersion
        // and never looks at the 9. An app ahead of the store gives None, the same as an unusable
        // version.
        if (b < a) return VersionState::None;
        if (b > a) return VersionState::OldVersion;
    }
    return VersionState::EqualMarketVersion;
}

void MarketVersionChecker::UpdateVersionState() {
    CurrentVersionState = VersionState::None;
    if (!storeVersionReady) return;
    CurrentVersionState = Compare(currentVersion, storeVersion);
    if (CurrentVersionState == VersionState::OldVersion)
        if (BannerManager* banners = BannerManager::Instance()) banners->Open(BannerType::BannerUpdate);
}

std::optional<std::string> MarketVersionChecker::GetStoreVersion() const {
    if (!storeVersionReady) return std::nullopt;
    return storeVersion;
}
