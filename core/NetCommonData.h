#pragma once

#include <string>

#include "core/GlobalSetting.h"

// Values shared by the game-server commands.
class NetCommonData {
public:
    inline static std::string CurrentGameToken;

    // The platform name the server knows the build's store by.
    static std::string GetStoreMarket() {
        switch (GlobalSetting::storeMarket) {
            case StoreMarket::GooglePlay:
                return "android";
            case StoreMarket::AppStore:
                return "ios";
            case StoreMarket::AmazonStore:
                return "amazon";
            case StoreMarket::OneStore:
                return "onestore";
            case StoreMarket::Canvas:
                return "f";
            default:
                return "android";
        }
    }
};
