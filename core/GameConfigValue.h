#pragma once

#include <string>

#include "core/DeploySettings.h"

// Static app constants. Deployment values come from the deployment settings, so a build for another
// server needs no code change.
class GameConfigValue {
public:
    static constexpr const char* kGameServerUrlKey = "game_server_url";

    // Base address of the game-server commands; empty in this deployment.
    static std::string GameServerURL() { return DeploySettings::Current().Get(kGameServerUrlKey); }

    inline static int MapVersion = 1;
    inline static int MapVersionB = 1;
};
