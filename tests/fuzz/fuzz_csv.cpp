// CSV: the reader itself, its number fields, and the level table read through it (the coin and sell
// tables use the same reader with fewer columns).
#include <string>

#include "engine/Csv.h"
#include "engine/TextResources.h"
#include "puzzle/SpecManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = vren::fuzz::AsText(data, size);
    std::vector<std::string> problems;
    engine::CsvTable t = engine::ParseCsv(text, &problems);
    for (const auto& row : t.rows) {
        if (row.size() != t.header.size()) __builtin_trap();
        for (const auto& cell : row) {
            int i = 0;
            float f = 0;
            engine::CsvParseInt(cell, i);
            engine::CsvParseFloat(cell, f);
        }
    }

    engine::MemoryTextResources res;
    res.Set(SpecManager::kLevelSpec, std::string(text));
    SpecManager::LoadTables(&res);
    for (const auto& row : SpecManager::_levelData) {
        SpecManager::GetLevelSpec(row.level);
        SpecManager::GetCoinSpec(row.level);
        SpecManager::GetObjectSellSpec(row.level);
    }
    SpecManager::MaxLevel();
    return 0;
}
