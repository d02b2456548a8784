/*
 * Converts data table rows between JSON and the record structs. One Visit overload per record
 * lists its JSON names and members, and both directions run over that list: Read passes a Reader,
 * which fills the members and remembers a failure, and Write passes a Writer, which stores them.
 * RowsFromJson calls the FromJson functions defined here row by row, and ReadArray puts the
 * resulting tables into the table sets. Strictness adds up: one bad member fails its row, the row
 * its table, and the table its set.
 */
#include "core/PacketDataTables.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/LocalizingStringManager.h"

// Trims blanks, strips one plus sign and lets std::from_chars do the rest. On failure out keeps
// its old value, which Reader relies on when it passes a record member directly.
bool ParseWholeNumber(std::string_view text, int& out) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand. A digit must
    // then follow, or "+-5" would be read as -5.
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && (text.front() < '0' || text.front() > '9'))) return false;
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12abc" stops at the a and fails, as does "3.0" at the
    // point. "2147483648" fails through ec, being one past the largest 32-bit int.
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

// "0" and "abc" both give 0; use ParseWholeNumber where the difference matters.
int WholeNumberOrZero(std::string_view text) {
    int v = 0;
    return ParseWholeNumber(text, v) ? v : 0;
}

// Falls back to title in three cases: no key, no manager instance, or an empty text for the key.
std::string PacketDataSpecEpisode::GetLocalizedTitle() const {
    if (key.empty()) return title;
    auto* m = LocalizingStringManager::Instance();
    std::string text = m ? m->GetLangValue(key, LocalizingConvertType::None) : std::string();
    return text.empty() ? title : text;
}

namespace {

using engine::Json;

// Reads the members of one record; ok turns false at the first member of the wrong kind.
struct Reader {
    // A reference, so the JSON value must outlive the Reader.
    const Json& j;
    bool ok = true;

    // Null stands for both a missing member and a JSON null, and the callers then leave the
    // default in place. The pointer refers into j and is not a copy.
    const Json* Member(const char* name) const {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return nullptr;
        return &*it;
    }
    void operator()(const char* name, int& v) {
        const Json* m = Member(name);
        // Once ok is false, later members are skipped; Visit still runs to its end, but nothing
        // more is written.
        if (!m || !ok) return;
        // A number past the int range (2^64-1, 4294967297) fails the row instead of wrapping.
        if (m->is_number()) {
            auto x = engine::JsonAs<int>(*m);
            if (!x)
                ok = false;
            else
                v = *x;
        } else if (m->is_string()) {
            if (!ParseWholeNumber(m->get_ref<const std::string&>(), v)) ok = false;
        } else {
            // Flags, arrays and objects end up here: true is not taken as 1.
            ok = false;
        }
    }
    void operator()(const char* name, float& v) {
        const Json* m = Member(name);
        if (!m || !ok) return;
        // 1e39, "nan" and "inf" fail the row: kept as a float they would be written back to the cache as
        // null.
        std::optional<float> f = m->is_number()   ? engine::JsonAs<float>(*m)
                                 : m->is_string() ? engine::ParseFiniteFloat(m->get_ref<const std::string&>())
                                                  : std::nullopt;
        if (f)
            v = *f;
        else
            ok = false;
    }
    void operator()(const char* name, std::string& v) {
        const Json* m = Member(name);
        if (!m || !ok) return;
        // Numbers and flags are kept as their JSON text, so 12 becomes "12" and true becomes
        // "true"; arrays and objects fail the row.
        if (m->is_string())
            v = m->get<std::string>();
        else if (m->is_number() || m->is_boolean())
            v = m->dump();
        else
            ok = false;
    }
};

// Offers the same three member types as Reader, so one Visit serves both. The float overload
// matters: without it a float would convert silently to int and lose its fraction. Defaults are
// written too, so no member is left out.
struct Writer {
    Json& j;
    void operator()(const char* name, const int& v) { j[name] = v; }
    void operator()(const char* name, const float& v) { j[name] = v; }
    void operator()(const char* name, const std::string& v) { j[name] = v; }
};

// The Visit overloads are the only link between JSON names and members. A member added to a record
// but not listed in its overload is neither read nor written, and no error tells of it.
template <class F>
void Visit(PacketDataOption& r, F&& f) {
    f("option_id", r.option_id);
    f("option_value", r.option_value);
}
template <class F>
void Visit(PacketDataSpecEpisode& r, F&& f) {
    f("episode", r.episode);
    f("title", r.title);
    f("description", r.description);
    f("sound_id", r.sound_id);
    f("episode_bundle_id", r.episode_bundle_id);
    f("key", r.key);
    f("reward", r.reward);
    f("talker_name", r.talker_name);
}
template <class F>
void Visit(PacketDataSpecDialog& r, F&& f) {
    f("id", r.id);
    f("episode", r.episode);
    f("prop_id", r.prop_id);
    f("step", r.step);
    f("key", r.key);
    f("talker", r.talker);
    f("talker_name", r.talker_name);
    f("expression", r.expression);
    f("position", r.position);
}
template <class F>
void Visit(PacketDataSpin& r, F&& f) {
    f("index", r.index);
    f("spin_type", r.spin_type);
    f("item_type", r.item_type);
    f("count", r.count);
    f("rate", r.rate);
}
template <class F>
void Visit(PacketDataTutorial& r, F&& f) {
    f("id", r.id);
    f("used", r.used);
    f("type", r.type);
    f("level", r.level);
    f("step", r.step);
    f("scene_type", r.scene_type);
    f("dc_type", r.dc_type);
    f("cursor_type", r.cursor_type);
    f("desc", r.desc);
    f("local_key", r.local_key);
    f("box_position", r.box_position);
}
template <class F>
void Visit(PacketDataShop& r, F&& f) {
    f("id", r.id);
    f("product_id", r.product_id);
    f("name", r.name);
    f("item_type", r.item_type);
    f("price", r.price);
    f("limit", r.limit);
}
template <class F>
void Visit(PacketDataItem& r, F&& f) {
    f("name", r.name);
    f("item_type", r.item_type);
    f("count", r.count);
    f("unlock", r.unlock);
    f("unlock_type", r.unlock_type);
    // An int, unlike the float price of a shop row: the text "0.99" fails the row here.
    f("price", r.price);
}
template <class F>
void Visit(PacketDataLang& r, F&& f) {
    // Upper case, unlike the key of episode and dialog rows; names are matched exactly.
    f("KEY", r.KEY);
    f("en", r.en);
    f("kr", r.kr);
    f("jp", r.jp);
    f("fr", r.fr);
    f("it", r.it);
    f("de", r.de);
    f("es", r.es);
    f("ru", r.ru);
    f("id", r.id);
    f("pt", r.pt);
    f("ar", r.ar);
    f("cn", r.cn);
    f("tw", r.tw);
    f("th", r.th);
    f("fi", r.fi);
    f("nl", r.nl);
    f("tr", r.tr);
    f("vi", r.vi);
    f("uk", r.uk);
    f("pl", r.pl);
}
template <class F>
void Visit(PacketDataFinale& r, F&& f) {
    f("index", r.index);
    f("end_type", r.end_type);
    f("item_type", r.item_type);
    f("eft_cnt", r.eft_cnt);
    f("rate", r.rate);
    f("rwd_cnt", r.rwd_cnt);
}
template <class F>
void Visit(PacketDataWinningStreak& r, F&& f) {
    f("level", r.level);
    f("reward", r.reward);
    f("movecount", r.movecount);
}
template <class F>
void Visit(PacketDataGameMission& r, F&& f) {
    f("id", r.id);
    f("step", r.step);
    f("event_type", r.event_type);
    f("goal_type", r.goal_type);
    f("needed_cnt", r.needed_cnt);
    f("reward", r.reward);
    f("goal_type_name", r.goal_type_name);
}
template <class F>
void Visit(PacketDataAdsReward& r, F&& f) {
    f("id", r.id);
    f("step", r.step);
    f("reward", r.reward);
}
template <class F>
void Visit(PacketDataAds& r, F&& f) {
    f("id", r.id);
    f("type", r.type);
    f("tier", r.tier);
    f("min_level", r.min_level);
    f("used", r.used);
    f("country", r.country);
    f("clear_count", r.clear_count);
}
template <class F>
void Visit(PacketDataTableVersion& r, F&& f) {
    f("seq", r.seq);
    f("table_name", r.table_name);
    f("table_version", r.table_version);
}

// On false, r may hold the members read before the bad one, so callers must discard it.
// RowsFromJson does, using a fresh record for each element.
template <class R>
bool Read(const Json& j, R& r) {
    if (!j.is_object()) return false;
    Reader rd{j};
    // Passed as an lvalue, so Visit works on this very Reader and its ok can be checked
    // afterwards.
    Visit(r, rd);
    return rd.ok;
}

template <class R>
Json Write(const R& r) {
    Json j = Json::object();
    Writer w{j};
    // Visit takes a mutable record because Reader needs one. The cast does no harm to a const
    // record, since Writer takes each member by const reference.
    Visit(const_cast<R&>(r), w);
    return j;
}

// An array member that may be absent or null; false when present and not an array of the record.
template <class R>
bool ReadArray(const Json& j, const char* name, std::optional<std::vector<R>>& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    // An empty array gives a present but empty table, distinct from an absent one. A single
    // invalid row leaves out without a value and returns false.
    out = RowsFromJson<R>(*it);
    return out.has_value();
}

}  // namespace

#define VREN_RECORD_JSON(R)                      \
    bool FromJson(const engine::Json& j, R& r) { \
        return Read(j, r);                       \
    }                                            \
    engine::Json ToJson(const R& r) {            \
        return Write(r);                         \
    }

// PacketDataTutorialB needs no entry: its rows bind to PacketDataTutorial references and use that
// pair.
VREN_RECORD_JSON(PacketDataOption)
VREN_RECORD_JSON(PacketDataSpecEpisode)
VREN_RECORD_JSON(PacketDataSpecDialog)
VREN_RECORD_JSON(PacketDataSpin)
VREN_RECORD_JSON(PacketDataTutorial)
VREN_RECORD_JSON(PacketDataShop)
VREN_RECORD_JSON(PacketDataItem)
VREN_RECORD_JSON(PacketDataLang)
VREN_RECORD_JSON(PacketDataFinale)
VREN_RECORD_JSON(PacketDataWinningStreak)
VREN_RECORD_JSON(PacketDataGameMission)
VREN_RECORD_JSON(PacketDataAdsReward)
VREN_RECORD_JSON(PacketDataAds)
VREN_RECORD_JSON(PacketDataTableVersion)

#undef VREN_RECORD_JSON

bool FromJson(const engine::Json& j, PacketDataSpecDataVersion& r) {
    if (!j.is_object()) return false;
    return ReadArray(j, "spec_data_version", r.spec_data_version);
}

engine::Json ToJson(const PacketDataSpecDataVersion& r) {
    engine::Json j = engine::Json::object();
    // Null is read back by ReadArray as absent, so absent and empty lists stay distinct.
    j["spec_data_version"] = r.spec_data_version ? RowsToJson(*r.spec_data_version) : engine::Json(nullptr);
    return j;
}

bool FromJson(const engine::Json& j, PacketDataSpecDataList& r) {
    if (!j.is_object()) return false;
    // Stops at the first bad table: if dialog is invalid, option and episode are already filled
    // and the rest are never read. The list is then only partly loaded and must not be used.
    return ReadArray(j, "option", r.option) && ReadArray(j, "episode", r.episode) &&
           ReadArray(j, "dialog", r.dialog) && ReadArray(j, "event_episode", r.event_episode) &&
           ReadArray(j, "bonus_spin", r.bonus_spin) && ReadArray(j, "tutorial", r.tutorial) &&
           ReadArray(j, "tutorial_b", r.tutorial_b) && ReadArray(j, "shop", r.shop) &&
           ReadArray(j, "item", r.item) && ReadArray(j, "local", r.local) &&
           ReadArray(j, "finale", r.finale) && ReadArray(j, "winning_streak", r.winning_streak) &&
           ReadArray(j, "game_mission", r.game_mission) && ReadArray(j, "ads_rewards", r.ads_rewards) &&
           ReadArray(j, "ads", r.ads);
}
