#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

// Row records of the data tables. Member names are the JSON member names of the tables.

struct PacketDataOption {
    std::string option_id;
    std::string option_value;
};

struct PacketDataSpecEpisode {
    int episode = 0;  // event episodes are numbered above 10000
    std::string title;
    std::string description;
    int sound_id = 0;
    int episode_bundle_id = 0;  // the episode whose content package and images serve this row
    std::string key;
    std::string reward;
    std::string talker_name;

    // The localized text of `key` when it is set, else `title`.
    std::string GetLocalizedTitle() const;
};

struct PacketDataSpecDialog {
    int id = 0;
    int episode = 0;
    int prop_id = 0;
    int step = 0;
    std::string key;
    std::string talker;
    std::string talker_name;
    std::string expression;
    std::string position;
};

struct PacketDataSpin {
    int index = 0;
    int spin_type = 0;
    int item_type = 0;
    int count = 0;
    int rate = 0;
};

struct PacketDataTutorial {
    int id = 0;
    int used = 0;
    int type = 0;
    int level = 0;
    int step = 0;
    int scene_type = 0;
    int dc_type = 0;
    int cursor_type = 0;
    std::string desc;
    std::string local_key;
    int box_position = 0;
};

struct PacketDataTutorialB : PacketDataTutorial {};

struct PacketDataShop {
    int id = 0;
    int product_id = 0;
    std::string name;
    int item_type = 0;
    float price = 0;
    int limit = 0;
};

struct PacketDataItem {
    std::string name;
    int item_type = 0;  // a ServerItemIndex
    int count = 0;
    int unlock = 0;  // level
    int unlock_type = 0;
    int price = 0;
};

struct PacketDataLang {
    std::string KEY;
    std::string en, kr, jp, fr, it, de, es, ru, id, pt, ar, cn, tw, th, fi, nl, tr, vi, uk, pl;
};

struct PacketDataFinale {
    int index = 0;
    int end_type = 0;
    int item_type = 0;
    int eft_cnt = 0;
    int rate = 0;
    int rwd_cnt = 0;
};

struct PacketDataSpecEvent {};

struct PacketDataWinningStreak : PacketDataSpecEvent {
    int level = 0;       // step
    std::string reward;  // reward list, ":" pairs
    int movecount = 0;
};

struct PacketDataGameMission : PacketDataSpecEvent {
    int id = 0;
    int step = 0;
    int event_type = 0;
    int goal_type = 0;
    int needed_cnt = 0;
    std::string reward;  // reward list, "," pairs
    std::string goal_type_name;
};

struct PacketDataAdsReward {
    int id = 0;
    int step = 0;
    std::string reward;
};

struct PacketDataAds {
    int id = 0;
    int type = 0;
    int tier = 0;
    int min_level = 0;
    int used = 0;
    std::string country;  // country codes
    int clear_count = 0;
};

struct PacketDataSpecItemData {
    int iid = 0;
    int normal_cnt = 0;
    int normal_price = 0;
    int mark = 0;
    int sale_rate = 0;

    PacketDataSpecItemData() = default;
    PacketDataSpecItemData(int iid_, int normalCnt, int normalPrice, int saleRate, int mark_)
        : iid(iid_), normal_cnt(normalCnt), normal_price(normalPrice), mark(mark_), sale_rate(saleRate) {}
};

// The table set of a table download; a member that the reply lacks stays absent.
struct PacketDataSpecDataList {
    std::optional<std::vector<PacketDataOption>> option;
    std::optional<std::vector<PacketDataSpecEpisode>> episode;
    std::optional<std::vector<PacketDataSpecDialog>> dialog;
    std::optional<std::vector<PacketDataSpecEpisode>> event_episode;
    std::optional<std::vector<PacketDataSpin>> bonus_spin;
    std::optional<std::vector<PacketDataTutorial>> tutorial;
    std::optional<std::vector<PacketDataTutorialB>> tutorial_b;
    std::optional<std::vector<PacketDataShop>> shop;
    std::optional<std::vector<PacketDataItem>> item;
    std::optional<std::vector<PacketDataLang>> local;
    std::optional<std::vector<PacketDataFinale>> finale;
    std::optional<std::vector<PacketDataWinningStreak>> winning_streak;
    std::optional<std::vector<PacketDataGameMission>> game_mission;
    std::optional<std::vector<PacketDataAdsReward>> ads_rewards;
    std::optional<std::vector<PacketDataAds>> ads;
};

struct PacketDataTableVersion {
    int seq = 0;
    std::string table_name;
    int table_version = 0;
};

struct PacketDataSpecDataVersion {
    std::optional<std::vector<PacketDataTableVersion>> spec_data_version;
};

// Reading a record from a JSON object by member name. A missing or null member keeps its default;
// an int member takes a JSON integer or a text holding a whole number; a text member takes a text
// or the JSON text of a number or flag. Anything else makes the record invalid (false).
bool FromJson(const engine::Json& j, PacketDataOption& r);
bool FromJson(const engine::Json& j, PacketDataSpecEpisode& r);
bool FromJson(const engine::Json& j, PacketDataSpecDialog& r);
bool FromJson(const engine::Json& j, PacketDataSpin& r);
bool FromJson(const engine::Json& j, PacketDataTutorial& r);
bool FromJson(const engine::Json& j, PacketDataShop& r);
bool FromJson(const engine::Json& j, PacketDataItem& r);
bool FromJson(const engine::Json& j, PacketDataLang& r);
bool FromJson(const engine::Json& j, PacketDataFinale& r);
bool FromJson(const engine::Json& j, PacketDataWinningStreak& r);
bool FromJson(const engine::Json& j, PacketDataGameMission& r);
bool FromJson(const engine::Json& j, PacketDataAdsReward& r);
bool FromJson(const engine::Json& j, PacketDataAds& r);
bool FromJson(const engine::Json& j, PacketDataTableVersion& r);
bool FromJson(const engine::Json& j, PacketDataSpecDataVersion& r);
bool FromJson(const engine::Json& j, PacketDataSpecDataList& r);

engine::Json ToJson(const PacketDataOption& r);
engine::Json ToJson(const PacketDataSpecEpisode& r);
engine::Json ToJson(const PacketDataSpecDialog& r);
engine::Json ToJson(const PacketDataSpin& r);
engine::Json ToJson(const PacketDataTutorial& r);
engine::Json ToJson(const PacketDataShop& r);
engine::Json ToJson(const PacketDataItem& r);
engine::Json ToJson(const PacketDataLang& r);
engine::Json ToJson(const PacketDataFinale& r);
engine::Json ToJson(const PacketDataWinningStreak& r);
engine::Json ToJson(const PacketDataGameMission& r);
engine::Json ToJson(const PacketDataAdsReward& r);
engine::Json ToJson(const PacketDataAds& r);
engine::Json ToJson(const PacketDataTableVersion& r);
engine::Json ToJson(const PacketDataSpecDataVersion& r);

// A JSON array of records; none when the value is not an array or any element is not a valid record.
template <class R>
std::optional<std::vector<R>> RowsFromJson(const engine::Json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<R> rows;
    rows.reserve(j.size());
    for (const auto& e : j) {
        R r{};
        if (!FromJson(e, r)) return std::nullopt;
        rows.push_back(std::move(r));
    }
    return rows;
}

// The same from a table text; none when it is not valid JSON for an array of the record.
template <class R>
std::optional<std::vector<R>> ParseRows(std::string_view text) {
    auto j = engine::ParseJson(text);
    if (!j) return std::nullopt;
    return RowsFromJson<R>(*j);
}

template <class R>
engine::Json RowsToJson(const std::vector<R>& rows) {
    engine::Json a = engine::Json::array();
    for (const auto& r : rows) a.push_back(ToJson(r));
    return a;
}

// A decimal whole number that fits 32 bits, with an optional sign and surrounding blanks.
bool ParseWholeNumber(std::string_view text, int& out);
// The same, 0 when the text is not one.
int WholeNumberOrZero(std::string_view text);
