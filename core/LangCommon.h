#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Language.h"

namespace engine {
class ITextResources;
}

struct LangCommonData {
    std::string key;
    std::string en, kr, jp, fr, it, de, es, ru, id, pt, ar, cn, tw, th, fi, nl, tr, vi, uk, pl;
};

// The shipped text sheet "Table/LangCommon": a CSV sheet with the header
// key,en,kr,jp,fr,it,de,es,ru,id,pt,ar,cn,tw,th,fi,nl,tr,vi,uk,pl. A column the header lacks reads
// as empty texts; a record whose field count differs from the header's is skipped.
class LangCommon {
public:
    static constexpr const char* kResource = "Table/LangCommon";

    std::string SheetName;
    std::string WorksheetName;
    std::vector<LangCommonData> dataArray;

    static LangCommon FromCsv(std::string_view text);
    // Empty when the resource is missing.
    static LangCommon Load(const engine::ITextResources& resources);
};

// The text of a row's column for a language.
const std::string& LangColumnText(const LangCommonData& row, SystemLanguage language);
struct PacketDataLang;
const std::string& LangColumnText(const PacketDataLang& row, SystemLanguage language);
