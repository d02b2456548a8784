// The text sheet (and the two balancing sheets, CSV of the same kind): parsed, loaded into the text
// store and looked up in every language.
#include "core/DynamicBalanceSheet.h"
#include "core/LangCommon.h"
#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = vren::fuzz::AsText(data, size);
    LangCommon sheet = LangCommon::FromCsv(text);
    for (const auto& row : sheet.dataArray)
        for (int l = 0; l <= static_cast<int>(SystemLanguage::Polish); ++l)
            LangColumnText(row, static_cast<SystemLanguage>(l));

    DynamicBalance_Suc::FromCsv(text);
    DynamicBalance_Try::FromCsv(text);
    ParseDynamicBalanceArray(text);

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
