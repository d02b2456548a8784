#pragma once

#include <string>

#include "core/MonoSingleton.h"

// The player state store. Only the members the tables and the table cache use exist so far.
class PlayerDataManager : public MonoSingleton<PlayerDataManager> {
public:
    static constexpr const char* KEY_LEVEL = "LocalGid";
    static constexpr const char* KEY_HEADER_ALL_CLEAR_LEVEL_TAG = "AllClearedLevel";
    static constexpr const char* KEY_CURRENT_EPISODE = "CurrentEpisode";
    static constexpr const char* KEY_CURRENT_EVENT_EPISODE = "CurrentEventEpisode";
    static constexpr const char* KEY_ALL_CLEARED_EPISODE = "AllClearedEpisode";
    static constexpr const char* KEY_IS_PLAYING_EVENT_EPISODE = "IsPlayingEventEpisode";
    static constexpr const char* KEY_COUNTRY_CODE = "CountryCode";

    bool AllLevelCleared = false;
    int CurrentLevelNo = 1;
    int CurrentEpisodeNo = 1;
    int CurrentEventEpisodeNo = 0;
    int PlayingEpisodeNo = 1;
    bool AllClearedEpisode = false;
    bool IsPlayingEventEpisode = false;
    int Uid = 0;  // server user id

    // The device id kept in the preference "Device".
    static std::string GetDeviceID();

    // The stored country code of the device.
    std::string Country() const;
    void SaveCurrentLevel();
    void SaveCurrentEpisodeNo();
};
