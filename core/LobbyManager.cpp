/*
 * Stores the configured app version once; if the configuration loads later, the default version
 * stays recorded.
 */
#include "core/LobbyManager.h"

#include "core/GlobalSetting.h"
#include "engine/Preferences.h"

void LobbyManager::OnStarted() {
    auto& prefs = GetWorld().Prefs();
    if (prefs.HasKey(KEY_FIRST_INSTALLED_VERSION)) return;
    prefs.SetString(KEY_FIRST_INSTALLED_VERSION, GlobalSetting::ConfigData.AppVersion);
    prefs.Save();
}
