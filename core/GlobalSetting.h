#pragma once

#include <string>

// The app version record.
struct ConfigJson {
    std::string AppContentVersion = "1.0.0";
    std::string AppVersion = "1.0.0";
    int AppVersionCode = 0;
    int AppVersionNumber = 100000;  // major * 100000 + minor * 100 + patch
};

// The store the build is made for.
enum class StoreMarket : int {
    Unknown = 0,
    GooglePlay = 1,
    AppStore = 2,
    AmazonStore = 3,
    OneStore = 4,
    Canvas = 5
};

// Static settings. Only the version record and the store exist so far.
class GlobalSetting {
public:
    inline static ConfigJson ConfigData;
    inline static StoreMarket storeMarket = StoreMarket::GooglePlay;
};
