#pragma once

#include "core/MonoSingleton.h"

// Keeps the app version the player first installed, under "FirstInstalledVersion"; nothing reads it.
class LobbyManager : public MonoSingleton<LobbyManager> {
public:
    static constexpr const char* KEY_FIRST_INSTALLED_VERSION = "FirstInstalledVersion";

    void OnEventRecvLevelData() {}

protected:
    void OnStarted() override;
};
