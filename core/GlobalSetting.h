#pragma once

#include <string>

// The app version record.
struct ConfigJson {
    std::string AppContentVersion = "1.0.0";
    std::string AppVersion = "1.0.0";
    int AppVersionCode = 0;
    int AppVersionNumber = 100000;  // major * 100000 + minor * 100 + patch
};

// Static settings. Only the version record exists so far.
class GlobalSetting {
public:
    inline static ConfigJson ConfigData;
};
