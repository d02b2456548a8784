#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/PacketDataReplies.h"

// The table file cache: one enciphered file per table in the folder "table" of the persistent data
// folder, falling back to the shipped resource "Table/<name>" of the same cipher.
class LocalDataManager {
public:
    static constexpr const char* FILE_NAME_TABLE_VERSION = "TableVersion.txt";
    static constexpr const char* FILE_NAME_TABLE_OPTION = "Option.txt";
    static constexpr const char* FILE_NAME_TABLE_LEVEL_DATA = "LevelData.txt";
    static constexpr const char* FILE_NAME_TABLE_MAP_DATA = "MapData.txt";
    static constexpr const char* FILE_NAME_TABLE_EPISODE_DATA = "EpisodeData.txt";
    static constexpr const char* FILE_NAME_TABLE_EVENT_EPISODE_DATA = "EventEpisodeData.txt";
    static constexpr const char* FILE_NAME_TABLE_DIALOG_DATA = "DialogData.txt";
    static constexpr const char* FILE_NAME_TABLE_LEVEL_TYPE_B_DATA = "LevelDataB.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_B_MAP_DATA = "MapDataB.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_SPIN = "Spin.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_TUTORIAL = "Tutorial.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_TUTORIAL_B = "TutorialB.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_SHOP = "Shop.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_ITEM = "Item.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_LANG = "Lang.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_FINALE = "Finale.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_WINNINGSTREAK = "WinningStreak.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_DAILYMISSION = "DailyMission.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_ADS_REWARDS = "AdsRewards.txt";
    static constexpr const char* FILE_NAME_TABLE_TYPE_ADS = "Ads.txt";

    // Where a table text came from.
    enum class Source { None, CacheFile, Resource };

    // The table's JSON text from the cache file when it deciphers, else (unless onlyPersistentPath)
    // from the shipped resource; the empty text otherwise. A cache file that cannot be read or fails
    // to decipher is deleted; one whose length is not a multiple of 4, or any file while the deployment
    // has no table key, is left alone. A shipped table that does not decipher is reported by name.
    static std::string GetFileContents(std::string_view fileName, bool onlyPersistentPath,
                                       Source* source = nullptr);
    // Enciphers and writes a table file, replacing the old one whole; false when nothing was written.
    // isResourcesFolder only matters inside an editor, which this build has not.
    static bool SaveFile(bool isResourcesFolder, std::string_view fileName, std::string_view jsonData);

    static std::optional<ResPacketCheckTableVersion> GetTableVersion();
    static void SaveTableVersion(ResPacketCheckTableVersion res);
    // The version list to keep after a download: the server's entry for each table whose cache file was
    // written, the old local entry (if any) for every other one, so a table whose write failed is asked
    // for again at the next compare.
    static ResPacketCheckTableVersion CurrentVersions(const std::optional<ResPacketCheckTableVersion>& local,
                                                      const ResPacketCheckTableVersion& server,
                                                      const std::set<std::string>& writtenFiles);

    // Empty when shorter than 5 characters, else without the last 4.
    static std::string RemoveFileNameExtension(std::string_view fileName);
    // Whether the cache file of a server table name exists; false for names not in the mapping.
    static bool ExistLocalTableFile(std::string_view tableName);
    // The cache file name of a server table name; empty for names not in the mapping.
    static std::string TableFileName(std::string_view tableName);

    // The cache folder and file of the current world; empty without a paths service.
    static std::filesystem::path TableFolder();
    static std::filesystem::path TableFilePath(std::string_view fileName);
    // Drops a cache file (a table text that turned out unusable), so the shipped copy is read next.
    static void DeleteCacheFile(std::string_view fileName);
};
