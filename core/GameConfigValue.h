#pragma once

#include <string>
#include <vector>

#include "core/DeploySettings.h"

// Static app constants. Account ids and keys are deployment settings (deploy.json), so a build for
// another account or server needs no code change and no secret lives in the code.
class GameConfigValue {
public:
    static constexpr const char* kBundleNameKey = "bundle_name";
    static constexpr const char* kIosAppIdKey = "ios_app_id";
    static constexpr const char* kGameServerUrlKey = "game_server_url";
    static constexpr const char* kPushAppIdKey = "push_app_id";
    static constexpr const char* kCrossPromotionAppIdKey = "cross_promotion_app_id";
    static constexpr const char* kAmazonAdKeyKey = "amazon_ad_key";
    static constexpr const char* kAppEventTokenKey = "app_event_token";

    // The app's package id: store page and support links.
    static std::string BundleName() { return Get(kBundleNameKey); }
    static std::string iOSAppID() { return Get(kIosAppIdKey); }
    // Base address of the game-server commands; empty in this deployment.
    static std::string GameServerURL() { return Get(kGameServerUrlKey); }
    static std::string PushApplicationID() { return Get(kPushAppIdKey); }
    static std::string QelCrossPromotionAppID() { return Get(kCrossPromotionAppIdKey); }
    static std::string amazonADKey() { return Get(kAmazonAdKeyKey); }
    static std::string TavimorAppEventToken() { return Get(kAppEventTokenKey); }

    inline static const std::vector<std::string> listStreamingAssetFiles = {"ep-0010", "ep-007", "ep-017"};
    inline static int MapVersion = 1;
    inline static int MapVersionB = 1;

private:
    static std::string Get(const char* key) { return DeploySettings::Current().Get(key); }
};
