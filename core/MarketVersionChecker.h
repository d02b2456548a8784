#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

// Compares the app's version with the one on its store page and opens the update banner when the
// store has a newer one. Started only by the UI shell's store check, which nothing calls.
class MarketVersionChecker : public engine::Component {
public:
    enum class VersionState { None = 0, OldVersion = 1, EqualMarketVersion = 2 };

    // The store's base address is a deployment setting; the details page's path and the app id follow.
    static constexpr const char* kStoreDetailsUrlKey = "store_details_base_url";
    static constexpr std::size_t kMaxPageBytes = 4u << 20;

    inline static std::string appBundleId;
    inline static std::string currentVersion;

    std::string AndroidRegex = "Current Version</div><span[^>]*?><div[^>]*?><span[^>]*?>(.*?)</span></div>";
    std::string AndroidUrl;
    std::string iOSRegex;
    std::string iOSUrl;
    std::string storeVersion;
    bool storeVersionReady = false;
    VersionState CurrentVersionState = VersionState::None;

    void Initialize();
    void versionReady(const std::string& version);
    void UpdateVersionState();
    std::optional<std::string> GetStoreVersion() const;

    // The version text of a store page (the pattern's group without blanks); none without a match.
    std::optional<std::string> MatchStoreVersion(const std::string& page) const;
    // Whether the store's version is newer (OldVersion), the same (EqualMarketVersion), or neither.
    static VersionState Compare(const std::string& current, const std::string& store);

private:
    engine::Routine ProcessGettingStoreVersion();
};
