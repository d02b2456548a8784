#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"

namespace engine {
class ITextResources;
}

// One row of the level table; the field names are the column names of "LocalSpec/LevelSpec".
struct LevelSpec {
    int level = 0;
    int goal_type_1 = 0, goal_level_1 = 0, goal_cnt_1 = 0;
    int goal_type_2 = 0, goal_level_2 = 0, goal_cnt_2 = 0;
    int goal_type_3 = 0, goal_level_3 = 0, goal_cnt_3 = 0;
    int goal_type_4 = 0, goal_level_4 = 0, goal_cnt_4 = 0;
    int time_limit = 0;
    int board_h = 0;
    int board_v = 0;
    int coin = 0;
    std::string obj_id_1;  // block ids joined by ","
    int star = 0;
    std::string prod;  // integer weights joined by ",", one per entry of obj_id_1
};

// What a coin piece of level `idx` is worth in in-game coins.
struct CoinSpec {
    int idx = 0;
    int reward = 0;
};

// What an ordinary piece of level `idx` sells for, whatever its block id.
struct objectSellSpec {
    int idx = 0;
    int reward = 0;
};

// The three shipped level tables, loaded once when the boot scene's object carrying this is created.
// All state and lookups are class-level; the object is never recorded as the singleton instance.
class SpecManager : public MonoSingleton<SpecManager> {
public:
    static constexpr const char* kCoinSpec = "LocalSpec/CoinSpec";
    static constexpr const char* kObjectSellSpec = "LocalSpec/ObjectSellSpec";
    static constexpr const char* kLevelSpec = "LocalSpec/LevelSpec";

    inline static std::vector<CoinSpec> _coinSpec;
    inline static std::optional<std::map<int, CoinSpec>> _coinDataDic;
    inline static std::vector<objectSellSpec> _objSellSpec;
    inline static std::optional<std::map<int, objectSellSpec>> _objSellDataDic;
    inline static std::vector<LevelSpec> _levelData;
    inline static std::map<int, LevelSpec> _levelDic;

    // Lookups that miss (also before loading) give none.
    static const LevelSpec* GetLevelSpec(int level);
    static const CoinSpec* GetCoinSpec(int level);
    static const objectSellSpec* GetObjectSellSpec(int level);
    // The row count of the level table.
    static int MaxLevel();

    // Replaces the three tables with those read from the resources; a missing resource gives an empty
    // table. The creation hook calls this with the world's text resources.
    static void LoadTables(const engine::ITextResources* resources);

protected:
    void OnCreated() override;
};
