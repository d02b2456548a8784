// The text sheet (and the two balancing sheets, CSV of the same kind): parsed, loaded into the text
// store and looked up in every language. An input whose header starts with "step" is read as the
// balancing sheets, anything else as the text sheet, so each input costs the parses of one kind.
#include "core/DynamicBalanceSheet.h"
#include "core/LangCommon.h"
#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = vren::fuzz::AsText(data, size);
    if (text.substr(0, 4) == "step") {
        DynamicBalance_Suc::FromCsv(text);
        DynamicBalance_Try::FromCsv(text);
        ParseDynamicBalanceArray(text);
        return 0;
    }
    LangCommon sheet = LangCommon::FromCsv(text);
    for (const auto& row : sheet.dataArray)
        for (int l = 0; l <= static_cast<int>(SystemLanguage::Polish); ++l)
            LangColumnText(row, static_cast<SystemLanguage>(l));

    static vren::fuzz::FuzzWorld fw;
    fw.resources().Set(LangCommon::kResource, std::string(text));
    engine::GameObject* go = fw.world().CreateGameObject("LocalizingStringManager");
    LocalizingStringManager& texts = *go->AddComponent<LocalizingStringManager>();
    texts.LoadLangCommon();
    for (const auto& row : sheet.dataArray) {
        texts.GetLangValue(row.key);
        texts.GetLangValue(row.key, LocalizingConvertType::SeasonEvent);
    }
    fw.world().DestroyImmediate(go);
    return 0;
}
