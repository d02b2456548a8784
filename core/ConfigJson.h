#pragma once

#include <optional>
#include <string>
#include <string_view>

// The app version record.
struct ConfigJson {
    std::string AppContentVersion = "1.0.0";
    std::string AppVersion = "1.0.0";
    int AppVersionCode = 0;
    int AppVersionNumber = 100000;  // major * 100000 + minor * 100 + patch

    // The record of a configuration text: "AppVersion" is read, the other fields are computed from it.
    // Nothing when the text is not a JSON object.
    static std::optional<ConfigJson> FromText(std::string_view json);

    // Sets the three computed fields from AppVersion. A version that does not split into three
    // numbers counts its missing or unreadable parts as 0 ("2" reads as 2.0.0, "1.x.3" as 1.0.3).
    void ComputeFromVersion();
};
