/*
 * Reads and writes enciphered table texts and keeps the version list that tells which tables are
 * current. A read tries the cache file first and then the shipped resource; a write enciphers the
 * text and replaces the cache file. The version list is stored through the same two methods under
 * its own file name. CurrentVersions needs the names of the files already written, so it belongs
 * after the table saves and before SaveTableVersion. Without a current world or a data folder the
 * cache behaves as if it were absent.
 */
#include "core/LocalDataManager.h"

#include <array>
#include <utility>

#include "core/tavimor/DataEncryption.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextResources.h"
#include "engine/World.h"

namespace {

// Server table name on the left, cache file on the right. The size must equal the number of rows:
// too small does not compile, too large leaves null names that the lookup cannot compare.
constexpr std::array<std::pair<const char*, const char*>, 19> kTableFiles{{
    {"option", LocalDataManager::FILE_NAME_TABLE_OPTION},
    {"game", LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA},
    {"game_map", LocalDataManager::FILE_NAME_TABLE_MAP_DATA},
    {"episode", LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA},
    {"event_episode", LocalDataManager::FILE_NAME_TABLE_EVENT_EPISODE_DATA},
    {"dialog", LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA},
    {"game_b", LocalDataManager::FILE_NAME_TABLE_LEVEL_TYPE_B_DATA},
    {"game_map_b", LocalDataManager::FILE_NAME_TABLE_TYPE_B_MAP_DATA},
    {"bonus_spin", LocalDataManager::FILE_NAME_TABLE_TYPE_SPIN},
    {"tutorial", LocalDataManager::FILE_NAME_TABLE_TYPE_TUTORIAL},
    {"tutorial_b", LocalDataManager::FILE_NAME_TABLE_TYPE_TUTORIAL_B},
    {"shop", LocalDataManager::FILE_NAME_TABLE_TYPE_SHOP},
    {"item", LocalDataManager::FILE_NAME_TABLE_TYPE_ITEM},
    {"local", LocalDataManager::FILE_NAME_TABLE_TYPE_LANG},
    {"finale", LocalDataManager::FILE_NAME_TABLE_TYPE_FINALE},
    {"winning_streak", LocalDataManager::FILE_NAME_TABLE_TYPE_WINNINGSTREAK},
    {"game_mission", LocalDataManager::FILE_NAME_TABLE_TYPE_DAILYMISSION},
    {"ads_rewards", LocalDataManager::FILE_NAME_TABLE_TYPE_ADS_REWARDS},
    {"ads", LocalDataManager::FILE_NAME_TABLE_TYPE_ADS},
}};

// Cache file names are plain names inside the table folder.
bool IsPlainFileName(std::string_view name) {
    // Both separators are refused on every platform, and a NUL byte because it would cut the name
    // short in a system call.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The file holds one line of Base64; a line break at its end is not part of it.
std::string_view OneLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // The view shares the caller's buffer, so the text has to outlive it.
    return text;
}

// The error_code overload reports failure without throwing, and a file that is already gone is no
// error.
void RemoveQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

}  // namespace

std::filesystem::path LocalDataManager::TableFolder() {
    engine::World* w = engine::World::Current();
    auto* paths = w ? w->GetService<engine::Paths>() : nullptr;
    // An empty path means no cache folder. Callers must test for it, since joining a name to it
    // would give a path relative to the working directory.
    if (!paths || paths->persistentData.empty()) return {};
    return paths->persistentData / "table";
}

std::filesystem::path LocalDataManager::TableFilePath(std::string_view fileName) {
    std::filesystem::path folder = TableFolder();
    if (folder.empty() || !IsPlainFileName(fileName)) return {};
    return folder / std::string(fileName);
}

std::string LocalDataManager::GetFileContents(std::string_view fileName, bool onlyPersistentPath,
                                              Source* source) {
    using Status = tavimor::DataEncryption::DecipherStatus;
    // Set first, so each early return leaves None; it changes only when a non-empty text is
    // returned.
    if (source) *source = Source::None;
    std::string result;
    std::filesystem::path path = TableFilePath(fileName);
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        auto text = engine::ReadWholeFile(path);
        Status st = text ? tavimor::DataEncryption::Decipher(OneLine(*text), result) : Status::Error;
        // Without a key nothing can be read, so a cache file is no more wrong than the shipped copy: it
        // stays.
        if (st == Status::Error) {
            engine::Log::Warning("table cache file unusable, deleted: " + std::string(fileName));
            RemoveQuietly(path);
            result.clear();
        }
        // Clearing the text for every status but Ok sends the read on to the shipped copy, unless
        // the caller wants the cache only.
        if (st != Status::Ok) result.clear();
        if (!result.empty() && source) *source = Source::CacheFile;
    }
    // A cache file that deciphers to an empty text also falls through here, so it cannot hide the
    // shipped table.
    if (!result.empty() || onlyPersistentPath) return result;

    engine::World* w = engine::World::Current();
    auto* res = w ? w->GetService<engine::ITextResources>() : nullptr;
    std::string name = RemoveFileNameExtension(fileName);
    if (!res || name.empty()) return {};
    // "Option.txt" is looked up as "Table/Option".
    auto text = res->LoadText("Table/" + name);
    if (!text) return {};
    std::string plain;
    Status st = tavimor::DataEncryption::Decipher(OneLine(*text), plain);
    // Without a key the deployment settings have said so already, once for every table.
    if (st != Status::Ok && st != Status::NoKey)
        engine::Log::Error("shipped table " + std::string(fileName) +
                           " cannot be deciphered; it is left empty");
    if (st != Status::Ok) return {};
    if (!plain.empty() && source) *source = Source::Resource;
    return plain;
}

bool LocalDataManager::SaveFile(bool isResourcesFolder, std::string_view fileName,
                                std::string_view jsonData) {
    // Refusing an empty text keeps it from replacing a usable cache file.
    if (jsonData.empty() || fileName.empty()) return false;
    std::filesystem::path path = TableFilePath(fileName);
    if (path.empty()) return false;
    auto cipher = tavimor::DataEncryption::EncryptString(jsonData);
    // Through a temporary file, so a failed write keeps the old file whole.
    if (!cipher || !engine::WriteFileAtomic(path, *cipher)) {
        engine::Log::Warning("table cache file not written: " + std::string(fileName));
        return false;
    }
    return true;
}

std::optional<ResPacketCheckTableVersion> LocalDataManager::GetTableVersion() {
    // Falls back to the shipped list, so before the first download the versions are those of the
    // shipped tables, if a list is shipped.
    std::string text = GetFileContents(FILE_NAME_TABLE_VERSION, false);
    if (text.empty()) return std::nullopt;
    return ParseResPacketCheckTableVersion(text);
}

void LocalDataManager::SaveTableVersion(ResPacketCheckTableVersion res) {
    // A list without entries is not stored, so the one already on disk stays.
    if (!res.data || !res.data->spec_data_version || res.data->spec_data_version->empty()) return;
    // The parameter is a copy, so the caller's reply keeps its originalJson.
    res.originalJson.clear();
    SaveFile(false, FILE_NAME_TABLE_VERSION, ToJson(res).dump());
}

// With shop 5 and item 3 on the server, shop 4 and item 2 locally and only Shop.txt written, the
// result is shop 5 and item 2, so item still differs next time. Local entries the server no longer
// lists drop out.
ResPacketCheckTableVersion LocalDataManager::CurrentVersions(
    const std::optional<ResPacketCheckTableVersion>& local, const ResPacketCheckTableVersion& server,
    const std::set<std::string>& writtenFiles) {
    ResPacketCheckTableVersion out = server;
    if (!out.data || !out.data->spec_data_version) return out;
    const std::vector<PacketDataTableVersion>* mine =
        (local && local->data && local->data->spec_data_version) ? &*local->data->spec_data_version : nullptr;
    std::vector<PacketDataTableVersion> kept;
    for (const PacketDataTableVersion& entry : *out.data->spec_data_version) {
        std::string file = TableFileName(entry.table_name);
        // Tables without a cache file of their own are taken as the server has them, as before.
        if (file.empty() || writtenFiles.count(file)) {
            kept.push_back(entry);
            continue;
        }
        // With no old entry either, the table is left out of the list instead of being marked with
        // a version it does not have.
        if (!mine) continue;
        for (const PacketDataTableVersion& old : *mine)
            if (old.table_name == entry.table_name) {
                kept.push_back(old);
                break;
            }
    }
    // Replaced only after the loop, which walks this very list.
    out.data->spec_data_version = std::move(kept);
    return out;
}

// Cuts by length without looking for a dot: "Shop.txt" gives "Shop", while ".txt" is too short and
// gives an empty name. The extension must therefore have three letters.
std::string LocalDataManager::RemoveFileNameExtension(std::string_view fileName) {
    if (fileName.size() < 5) return {};
    return std::string(fileName.substr(0, fileName.size() - 4));
}

// The match is exact, including case.
std::string LocalDataManager::TableFileName(std::string_view tableName) {
    for (const auto& [table, file] : kTableFiles)
        if (tableName == table) return file;
    return {};
}

// Tests presence only; the file may still fail to decipher when it is read.
bool LocalDataManager::ExistLocalTableFile(std::string_view tableName) {
    std::string file = TableFileName(tableName);
    if (file.empty()) return false;
    std::filesystem::path path = TableFilePath(file);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void LocalDataManager::DeleteCacheFile(std::string_view fileName) {
    std::filesystem::path path = TableFilePath(fileName);
    // A refused name gives an empty path, and nothing is removed.
    if (!path.empty()) RemoveQuietly(path);
}
