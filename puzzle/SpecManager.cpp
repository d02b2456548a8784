/*
 * Loads the coin, sell and level tables from text resources and answers lookups by key. OnCreated
 * finds the resource service and runs LoadTables, where each table goes through ReadTable and then
 * Index, which drops repeated keys and builds the map. Lookups return pointers into those maps, or
 * null for an unknown key. Without a world or a resource the tables stay empty, and a warning is
 * logged for each.
 */
#include "puzzle/SpecManager.h"

#include <utility>

#include "engine/Csv.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "engine/World.h"

namespace {

// A missing service and a missing resource end the same way: a warning and an empty list, so
// callers need no separate error path.
template <class R>
std::vector<R> ReadTable(const engine::ITextResources* resources, const char* name,
                         const engine::CsvRecordReader<R>& reader) {
    std::optional<std::string> text = resources ? resources->LoadText(name) : std::nullopt;
    if (!text) {
        engine::Log::Warning(std::string("level tables: no resource ") + name);
        return {};
    }
    // Rows that do not fit the columns are dropped whole rather than read half.
    std::vector<std::string> problems;
    std::vector<R> rows = reader.Read(*text, &problems);
    for (const auto& p : problems) engine::Log::Warning(std::string(name) + ": " + p);
    return rows;
}

// A repeated key keeps its first row, in the map and in the list, so a later copy can neither change a
// level nor count as one more.
template <class R>
std::map<int, R> Index(std::vector<R>& rows, int R::*key, const char* name) {
    std::map<int, R> out;
    std::vector<R> kept;
    for (R& r : rows) {
        // emplace copies the row into the map, which leaves r whole for the move into kept. For
        // keys 1, 2, 2, 3 the second 2 fails to insert and is logged, and three rows remain in
        // file order.
        if (out.emplace(r.*key, r).second)
            kept.push_back(std::move(r));
        else
            engine::Log::Warning(std::string(name) + ": repeated key " + std::to_string(r.*key));
    }
    rows = std::move(kept);
    return out;
}

engine::CsvRecordReader<CoinSpec> CoinReader() {
    engine::CsvRecordReader<CoinSpec> r;
    r.Int("idx", &CoinSpec::idx).Int("reward", &CoinSpec::reward);
    return r;
}

engine::CsvRecordReader<objectSellSpec> SellReader() {
    engine::CsvRecordReader<objectSellSpec> r;
    r.Int("idx", &objectSellSpec::idx).Int("reward", &objectSellSpec::reward);
    return r;
}

// Each goal takes three columns: type, level and count. A column name here has to match the
// table's header text, and the member beside it receives the value.
engine::CsvRecordReader<LevelSpec> LevelReader() {
    using L = LevelSpec;
    engine::CsvRecordReader<L> r;
    r.Int("level", &L::level)
        .Int("goal_type_1", &L::goal_type_1)
        .Int("goal_level_1", &L::goal_level_1)
        .Int("goal_cnt_1", &L::goal_cnt_1)
        .Int("goal_type_2", &L::goal_type_2)
        .Int("goal_level_2", &L::goal_level_2)
        .Int("goal_cnt_2", &L::goal_cnt_2)
        .Int("goal_type_3", &L::goal_type_3)
        .Int("goal_level_3", &L::goal_level_3)
        .Int("goal_cnt_3", &L::goal_cnt_3)
        .Int("goal_type_4", &L::goal_type_4)
        .Int("goal_level_4", &L::goal_level_4)
        .Int("goal_cnt_4", &L::goal_cnt_4)
        .Int("time_limit", &L::time_limit)
        .Int("board_h", &L::board_h)
        .Int("board_v", &L::board_v)
        .Int("coin", &L::coin)
        .Text("obj_id_1", &L::obj_id_1)
        .Int("star", &L::star)
        .Text("prod", &L::prod);
    return r;
}

// The pointer refers to the map's own entry, so it must not be kept across another LoadTables,
// which replaces the maps.
template <class R>
const R* Find(const std::map<int, R>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

const LevelSpec* SpecManager::GetLevelSpec(int level) {
    return Find(_levelDic, level);
}

const CoinSpec* SpecManager::GetCoinSpec(int level) {
    // The map is unset until LoadTables has run; a lookup before that gives null, just like an
    // unknown key.
    return _coinDataDic ? Find(*_coinDataDic, level) : nullptr;
}

const objectSellSpec* SpecManager::GetObjectSellSpec(int level) {
    return _objSellDataDic ? Find(*_objSellDataDic, level) : nullptr;
}

// This is a count of distinct rows. It equals the highest level number as long as the table runs
// from 1 without gaps: rows 1 to 50 give 50.
int SpecManager::MaxLevel() {
    return static_cast<int>(_levelData.size());
}

void SpecManager::LoadTables(const engine::ITextResources* resources) {
    _coinSpec = ReadTable(resources, kCoinSpec, CoinReader());
    // Index also trims the list it is given, so it must follow the read; MaxLevel relies on this
    // for the level list.
    _coinDataDic = Index(_coinSpec, &CoinSpec::idx, kCoinSpec);
    _objSellSpec = ReadTable(resources, kObjectSellSpec, SellReader());
    _objSellDataDic = Index(_objSellSpec, &objectSellSpec::idx, kObjectSellSpec);
    _levelData = ReadTable(resources, kLevelSpec, LevelReader());
    _levelDic = Index(_levelData, &LevelSpec::level, kLevelSpec);
}

void SpecManager::OnCreated() {
    // The singleton base's hook is not run: nothing asks for the instance.
    engine::World* world = engine::World::Current();
    LoadTables(world ? world->GetService<engine::ITextResources>() : nullptr);
}
