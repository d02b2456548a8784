#pragma once

#include "core/ConfigJson.h"

// The store the build is made for.
enum class StoreMarket {
    Unknown = 0,
    GooglePlay = 1,
    AppStore = 2,
    AmazonStore = 3,
    OneStore = 4,
    Canvas = 5
};

// Static settings.
class GlobalSetting {
public:
    static constexpr const char* kConfigResource = "config.json.android";

    // The frame rate while popups animate and at boot, and after popup animations in the Game scene.
    inline static int FPS = 50;
    inline static int LOW_FPS = 50;
    inline static StoreMarket storeMarket = StoreMarket::GooglePlay;
    inline static ConfigJson ConfigData;

    // Reads the configuration resource of the current world into ConfigData. A missing resource, or
    // one that is not a JSON object, keeps the record as it is.
    static void LoadConfigData();
};
