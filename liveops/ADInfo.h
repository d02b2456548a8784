#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"

// The ad configuration, read from the settings file "ADInfo" (JSON). Without the file the game has no ad
// units, so every rewarded-ad request ends as failed.
class ADInfo {
public:
    struct ADIDGroup {
        std::string _bannerId;
        std::vector<std::string> _interstitialIds;
        std::vector<std::string> _rewardedAdIds;
    };

    static constexpr const char* _assetName = "ADInfo";
    static constexpr const char* _extention = "asset";

    std::string _androidAppId, _iosAppId;
    ADIDGroup _androidAdUnit, _iOSAdUnit, _testAdUnit;
    float _loadWaitingLimitTime = 8;
    bool _useTestAD = false;
    std::string _testDeviceID;
    std::string _appId;
    const ADIDGroup* _targetAdGroup = nullptr;

    // The desktop ad service's settings: which service runs ("overlay" or "none") and how it behaves.
    std::string _service = "overlay";
    float _loadSeconds = 1;
    double _fillRate = 1;
    double _failRate = 0;
    float _watchSeconds = 5;

    // The loaded asset of the running world (an empty configuration when the file is missing).
    static ADInfo& Instance();

    void Init();
    const std::string& GetAppID() const { return _appId; }
    float GetLoadWaitingLimitTime() const { return _loadWaitingLimitTime; }
    bool UseTestAD() const { return _useTestAD; }
    const std::string& GetTestDeviceID() const { return _testDeviceID; }
    std::string GetBannerID() const;
    std::vector<std::string> GetInterstitialID() const;
    std::vector<std::string> GetRewardID() const;
    // The ad request sent with each load; the desktop and test services take none.
    struct AdRequest {};
    AdRequest CreateAdRequest(bool isRewardRequest) const;

    bool ReadJson(const engine::Json& j);
};
