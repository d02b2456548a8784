#include "core/PlayerDataManager.h"

#include "engine/Preferences.h"
#include "engine/World.h"

std::string PlayerDataManager::Country() const {
    return GetWorld().Prefs().GetString(KEY_COUNTRY_CODE, "");
}

void PlayerDataManager::SaveCurrentLevel() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_LEVEL, CurrentLevelNo);
    prefs.SetFlag(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, AllLevelCleared);
}

void PlayerDataManager::SaveCurrentEpisodeNo() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_CURRENT_EPISODE, CurrentEpisodeNo);
    prefs.SetInt(KEY_CURRENT_EVENT_EPISODE, CurrentEventEpisodeNo);
    prefs.SetFlag(KEY_ALL_CLEARED_EPISODE, AllClearedEpisode);
    prefs.SetFlag(KEY_IS_PLAYING_EVENT_EPISODE, IsPlayingEventEpisode);
}

std::string PlayerDataManager::GetDeviceID() {
    engine::World* world = engine::World::Current();
    return world ? world->Prefs().GetString("Device", "") : std::string();
}
