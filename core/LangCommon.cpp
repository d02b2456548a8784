/*
 * Parses the text sheet into rows and picks a row's text by language. One table of column names
 * and member pointers serves both: parsing fills the fields through it and lookup chooses one from
 * it. A template lets the two row types share the lookup.
 */
#include "core/LangCommon.h"

#include "core/PacketDataTables.h"
#include "engine/Csv.h"
#include "engine/TextResources.h"

namespace {

// The language columns in their fixed order, as member pointers of both row types.
template <class R>
struct Columns {
    static constexpr std::pair<const char*, std::string R::*> kAll[] = {
        {"en", &R::en}, {"kr", &R::kr}, {"jp", &R::jp}, {"fr", &R::fr}, {"it", &R::it},
        {"de", &R::de}, {"es", &R::es}, {"ru", &R::ru}, {"id", &R::id}, {"pt", &R::pt},
        {"ar", &R::ar}, {"cn", &R::cn}, {"tw", &R::tw}, {"th", &R::th}, {"fi", &R::fi},
        {"nl", &R::nl}, {"tr", &R::tr}, {"vi", &R::vi}, {"uk", &R::uk}, {"pl", &R::pl},
    };
};

template <class R>
const std::string& ColumnOf(const R& row, SystemLanguage language) {
    std::string_view col = DeviceLanguage::Column(language);
    for (const auto& [name, field] : Columns<R>::kAll)
        if (col == name) return row.*field;
    // The returned reference points into the row, so it is good only while the row lives.
    return row.en;
}

}  // namespace

const std::string& LangColumnText(const LangCommonData& row, SystemLanguage language) {
    return ColumnOf(row, language);
}

const std::string& LangColumnText(const PacketDataLang& row, SystemLanguage language) {
    return ColumnOf(row, language);
}

LangCommon LangCommon::FromCsv(std::string_view text) {
    LangCommon sheet;
    sheet.SheetName = "LangCommon";
    engine::CsvTable t = engine::ParseCsv(text);
    int keyIdx = t.ColumnIndex("key");
    // Without a key column the sheet keeps its name but gets no rows.
    if (keyIdx < 0) return sheet;
    std::vector<std::pair<int, std::string LangCommonData::*>> cols;
    for (const auto& [name, field] : Columns<LangCommonData>::kAll)
        cols.push_back({t.ColumnIndex(name), field});
    for (const auto& r : t.rows) {
        LangCommonData d;
        // Indexing without a size check relies on the parser having dropped records whose field
        // count differs from the header's.
        d.key = r[keyIdx];
        for (const auto& [idx, field] : cols)
            if (idx >= 0) d.*field = r[idx];
        sheet.dataArray.push_back(std::move(d));
    }
    return sheet;
}

LangCommon LangCommon::Load(const engine::ITextResources& resources) {
    auto text = resources.LoadText(kResource);
    if (!text) return {};
    return FromCsv(*text);
}
