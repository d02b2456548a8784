/*
 * Parses both balancing sheets through one template, ReadSheet, which is given pairs of a column
 * name and a pointer to the row field it fills. The two FromCsv methods supply just the pairs and
 * the sheet name. Columns are found by their heading, so their order in the text does not matter,
 * and an absent column leaves its field at 0. The "array" cell goes through
 * ParseDynamicBalanceArray instead.
 */
#include "core/DynamicBalanceSheet.h"

#include <utility>

#include "core/PacketDataTables.h"
#include "engine/Csv.h"

// A run of separators counts as one, so a left-out value moves the later ones forward: "1,,3"
// gives {1, 3}, not {1, 0, 3}. "3, 5;x" gives {3, 5, 0}.
std::vector<int> ParseDynamicBalanceArray(std::string_view cell) {
    std::vector<int> out;
    auto isSep = [](char c) { return c == ',' || c == ';' || c == '|' || c == ' ' || c == '\t'; };
    std::size_t i = 0;
    while (i < cell.size()) {
        while (i < cell.size() && isSep(cell[i])) ++i;
        // Reached after trailing separators; without this check they would add an extra 0.
        if (i >= cell.size()) break;
        std::size_t j = i;
        while (j < cell.size() && !isSep(cell[j])) ++j;
        out.push_back(WholeNumberOrZero(cell.substr(i, j - i)));
        // Leaves i on the separator or at the end, where the next round's skip takes over.
        i = j;
    }
    return out;
}

namespace {

// Row needs an `array` vector besides the int fields named in cols; Sheet needs SheetName and
// dataArray.
template <class Sheet, class Row>
Sheet ReadSheet(std::string_view text, const char* name,
                std::vector<std::pair<std::string, int Row::*>> cols) {
    Sheet sheet;
    sheet.SheetName = name;
    engine::CsvTable t = engine::ParseCsv(text);
    int arrayIdx = t.ColumnIndex("array");
    // Runs parallel to cols: idx[i] is the position of cols[i], negative when the sheet has no
    // such column. It is looked up once, ahead of the rows.
    std::vector<int> idx;
    for (auto& c : cols) idx.push_back(t.ColumnIndex(c.first));
    for (const auto& r : t.rows) {
        Row row;
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (idx[i] >= 0) row.*(cols[i].second) = WholeNumberOrZero(r[idx[i]]);
        if (arrayIdx >= 0) row.array = ParseDynamicBalanceArray(r[arrayIdx]);
        // Rows keep the order of the text; they are neither sorted nor checked for repeated steps.
        sheet.dataArray.push_back(std::move(row));
    }
    return sheet;
}

}  // namespace

DynamicBalance_Suc DynamicBalance_Suc::FromCsv(std::string_view text) {
    using R = DynamicBalance_SucData;
    // Each name must match its heading, since a mismatch raises no error and the field just stays
    // 0.
    return ReadSheet<DynamicBalance_Suc, R>(text, "DynamicBalance_Suc",
                                            {{"step", &R::step},
                                             {"suc_1", &R::suc_1},
                                             {"suc_2", &R::suc_2},
                                             {"suc_3", &R::suc_3},
                                             {"suc_4", &R::suc_4},
                                             {"suc_5", &R::suc_5},
                                             {"suc_6", &R::suc_6},
                                             {"suc_7", &R::suc_7},
                                             {"suc_8", &R::suc_8},
                                             {"suc_9", &R::suc_9},
                                             {"suc_10", &R::suc_10}});
}

DynamicBalance_Try DynamicBalance_Try::FromCsv(std::string_view text) {
    using R = DynamicBalance_TryData;
    // These columns start at try_0, whereas the other sheet starts at suc_1.
    return ReadSheet<DynamicBalance_Try, R>(text, "DynamicBalance_Try",
                                            {{"step", &R::step},
                                             {"try_0", &R::try_0},
                                             {"try_1", &R::try_1},
                                             {"try_2", &R::try_2},
                                             {"try_3", &R::try_3},
                                             {"try_4", &R::try_4},
                                             {"try_5", &R::try_5},
                                             {"try_6", &R::try_6},
                                             {"try_7", &R::try_7},
                                             {"try_8", &R::try_8},
                                             {"try_9", &R::try_9},
                                             {"try_10", &R::try_10}});
}
