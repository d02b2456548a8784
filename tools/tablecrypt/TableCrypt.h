#pragma once

// Turns the plain JSON table sources (data/TableSource/<table>.json) into the enciphered table
// resources the game reads (data/Table/<Resource>.txt). Kept header-only so the content test can run
// the very same check without linking the tool.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Crypto.h"
#include "engine/TextResources.h"

namespace tablecrypt {

// Member kinds of a row record: whole number, text, or any number (the shop price is a float).
enum class FieldKind { Int, Text, Number };

struct Field {
    const char* name;
    FieldKind kind;
};

struct TableInfo {
    const char* table;     // the table's name as the game server names it; also the source file name
    const char* resource;  // the resource name under Table/, the cache file name without ".txt"
    std::vector<Field> fields;
};

inline const std::vector<TableInfo>& Tables() {
    using K = FieldKind;
    static const std::vector<Field> episode = {{"episode", K::Int},           {"title", K::Text},
                                               {"description", K::Text},      {"sound_id", K::Int},
                                               {"episode_bundle_id", K::Int}, {"key", K::Text},
                                               {"reward", K::Text},           {"talker_name", K::Text}};
    static const std::vector<Field> tutorial = {
        {"id", K::Int},    {"used", K::Int},       {"type", K::Int},        {"level", K::Int},
        {"step", K::Int},  {"scene_type", K::Int}, {"dc_type", K::Int},     {"cursor_type", K::Int},
        {"desc", K::Text}, {"local_key", K::Text}, {"box_position", K::Int}};
    static const std::vector<TableInfo> tables = {
        {"option", "Option", {{"option_id", K::Text}, {"option_value", K::Text}}},
        {"episode", "EpisodeData", episode},
        {"event_episode", "EventEpisodeData", episode},
        {"dialog",
         "DialogData",
         {{"id", K::Int},
          {"episode", K::Int},
          {"prop_id", K::Int},
          {"step", K::Int},
          {"key", K::Text},
          {"talker", K::Text},
          {"talker_name", K::Text},
          {"expression", K::Text},
          {"position", K::Text}}},
        {"bonus_spin",
         "Spin",
         {{"index", K::Int},
          {"spin_type", K::Int},
          {"item_type", K::Int},
          {"count", K::Int},
          {"rate", K::Int}}},
        {"tutorial", "Tutorial", tutorial},
        {"tutorial_b", "TutorialB", tutorial},
        {"shop",
         "Shop",
         {{"id", K::Int},
          {"product_id", K::Int},
          {"name", K::Text},
          {"item_type", K::Int},
          {"price", K::Number},
          {"limit", K::Int}}},
        {"item",
         "Item",
         {{"name", K::Text},
          {"item_type", K::Int},
          {"count", K::Int},
          {"unlock", K::Int},
          {"unlock_type", K::Int},
          {"price", K::Int}}},
        {"local", "Lang", {{"KEY", K::Text}, {"en", K::Text}, {"kr", K::Text}, {"jp", K::Text},
                           {"fr", K::Text},  {"it", K::Text}, {"de", K::Text}, {"es", K::Text},
                           {"ru", K::Text},  {"id", K::Text}, {"pt", K::Text}, {"ar", K::Text},
                           {"cn", K::Text},  {"tw", K::Text}, {"th", K::Text}, {"fi", K::Text},
                           {"nl", K::Text},  {"tr", K::Text}, {"vi", K::Text}, {"uk", K::Text},
                           {"pl", K::Text}}},
        {"finale",
         "Finale",
         {{"index", K::Int},
          {"end_type", K::Int},
          {"item_type", K::Int},
          {"eft_cnt", K::Int},
          {"rate", K::Int},
          {"rwd_cnt", K::Int}}},
        {"winning_streak", "WinningStreak", {{"level", K::Int}, {"reward", K::Text}, {"movecount", K::Int}}},
        {"game_mission",
         "DailyMission",
         {{"id", K::Int},
          {"step", K::Int},
          {"event_type", K::Int},
          {"goal_type", K::Int},
          {"needed_cnt", K::Int},
          {"reward", K::Text},
          {"goal_type_name", K::Text}}},
        {"ads_rewards", "AdsRewards", {{"id", K::Int}, {"step", K::Int}, {"reward", K::Text}}},
        {"ads",
         "Ads",
         {{"id", K::Int},
          {"type", K::Int},
          {"tier", K::Int},
          {"min_level", K::Int},
          {"used", K::Int},
          {"country", K::Text},
          {"clear_count", K::Int}}},
    };
    return tables;
}

inline std::filesystem::path SourcePath(const std::filesystem::path& dataDir, const TableInfo& t) {
    return dataDir / "TableSource" / (std::string(t.table) + ".json");
}

inline std::filesystem::path ResourcePath(const std::filesystem::path& dataDir, const TableInfo& t) {
    return dataDir / "Table" / (std::string(t.resource) + ".txt");
}

// The 32-character key text from data/deploy.json ("table_key").
inline std::optional<std::string> ReadKey(const std::filesystem::path& dataDir, std::string* error) {
    auto text = engine::ReadWholeFile(dataDir / "deploy.json");
    if (!text) {
        if (error) *error = "cannot read deploy.json";
        return std::nullopt;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("table_key") || !j["table_key"].is_string()) {
        if (error) *error = "deploy.json has no text member table_key";
        return std::nullopt;
    }
    std::string key = j["table_key"].get<std::string>();
    if (key.size() != 32) {
        if (error) *error = "table_key must be 32 bytes";
        return std::nullopt;
    }
    return key;
}

// Checks that the source is an array of row objects with exactly the record's members, each of its kind.
inline bool ValidateRows(const nlohmann::ordered_json& rows, const TableInfo& t, std::string* error) {
    auto fail = [&](std::string msg) {
        if (error) *error = std::string(t.table) + ": " + msg;
        return false;
    };
    if (!rows.is_array()) return fail("not a JSON array");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        std::string where = "row " + std::to_string(r + 1);
        if (!row.is_object()) return fail(where + " is not an object");
        for (const auto& f : t.fields) {
            if (!row.contains(f.name)) return fail(where + " lacks '" + f.name + "'");
            const auto& v = row[f.name];
            bool ok = f.kind == FieldKind::Text  ? v.is_string()
                      : f.kind == FieldKind::Int ? v.is_number_integer()
                                                 : v.is_number();
            if (!ok) return fail(where + " has the wrong kind of value for '" + f.name + "'");
        }
        for (auto it = row.begin(); it != row.end(); ++it) {
            bool known = false;
            for (const auto& f : t.fields) known = known || it.key() == f.name;
            if (!known) return fail(where + " has an unknown member '" + it.key() + "'");
        }
    }
    return true;
}

// The resource text for a source: compact JSON (members in source order), AES-256-ECB with PKCS#7 under
// the key, Base64 of the whole cipher text on one line with no line break at the end.
inline std::optional<std::string> BuildResource(std::string_view sourceText, std::string_view key,
                                                const TableInfo& t, std::string* error) {
    auto rows = nlohmann::ordered_json::parse(sourceText.begin(), sourceText.end(), nullptr, false);
    if (rows.is_discarded()) {
        if (error) *error = std::string(t.table) + ": not valid JSON";
        return std::nullopt;
    }
    if (!ValidateRows(rows, t, error)) return std::nullopt;
    std::string plain = rows.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    auto cipher = engine::AesEcbEncrypt(plain, key);
    if (!cipher) {
        if (error) *error = std::string(t.table) + ": enciphering failed";
        return std::nullopt;
    }
    return engine::Base64Encode(*cipher);
}

// The JSON text inside a resource, read the way the game reads it; nothing when it does not decipher.
inline std::optional<std::string> DecipherResource(std::string_view text, std::string_view key) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto bytes = engine::Base64Decode(text);
    if (!bytes) return std::nullopt;
    return engine::AesEcbDecrypt(*bytes, key);
}

struct RunResult {
    std::vector<std::string> written;  // resources (re)written
    std::vector<std::string> stale;    // resources that differ from their source (check mode)
    std::vector<std::string> errors;
    bool Ok() const { return stale.empty() && errors.empty(); }
};

// Builds every table. With write, stale resources are rewritten; without, they are only reported.
inline RunResult Run(const std::filesystem::path& dataDir, bool write) {
    RunResult result;
    std::string error;
    auto key = ReadKey(dataDir, &error);
    if (!key) {
        result.errors.push_back(error);
        return result;
    }
    for (const auto& t : Tables()) {
        auto source = engine::ReadWholeFile(SourcePath(dataDir, t));
        if (!source) {
            result.errors.push_back(std::string(t.table) + ": cannot read " +
                                    SourcePath(dataDir, t).string());
            continue;
        }
        auto built = BuildResource(*source, *key, t, &error);
        if (!built) {
            result.errors.push_back(error);
            continue;
        }
        auto path = ResourcePath(dataDir, t);
        auto current = engine::ReadWholeFile(path);
        if (current && *current == *built) continue;
        if (!write) {
            result.stale.push_back(path.string());
            continue;
        }
        if (engine::WriteFileAtomic(path, *built))
            result.written.push_back(path.string());
        else
            result.errors.push_back("cannot write " + path.string());
    }
    return result;
}

}  // namespace tablecrypt
