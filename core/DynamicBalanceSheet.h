#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DynamicBalance_SucData {
    int step = 0;
    int suc_1 = 0, suc_2 = 0, suc_3 = 0, suc_4 = 0, suc_5 = 0, suc_6 = 0, suc_7 = 0, suc_8 = 0, suc_9 = 0,
        suc_10 = 0;
    std::vector<int> array;
};

struct DynamicBalance_TryData {
    int step = 0;
    int try_0 = 0, try_1 = 0, try_2 = 0, try_3 = 0, try_4 = 0, try_5 = 0, try_6 = 0, try_7 = 0, try_8 = 0,
        try_9 = 0, try_10 = 0;
    std::vector<int> array;
};

// The two dynamic-balancing sheets, CSV with the columns named as the row fields. The lookups read
// only `array`, a cell of whole numbers separated by ",", ";", "|" or blanks (0 for a part that is
// not a whole number). A cell that is not a whole number reads 0.
struct DynamicBalance_Suc {
    static constexpr const char* kResource = "Table/DynamicBalance_Suc";
    std::string SheetName;
    std::string WorksheetName;
    std::vector<DynamicBalance_SucData> dataArray;
    static DynamicBalance_Suc FromCsv(std::string_view text);
};

struct DynamicBalance_Try {
    static constexpr const char* kResource = "Table/DynamicBalance_Try";
    std::string SheetName;
    std::string WorksheetName;
    std::vector<DynamicBalance_TryData> dataArray;
    static DynamicBalance_Try FromCsv(std::string_view text);
};

std::vector<int> ParseDynamicBalanceArray(std::string_view cell);
