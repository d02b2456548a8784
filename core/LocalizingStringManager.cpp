/*
 * Turns text keys into device-language text and puts text and font on labels. The map is filled
 * from the shipped sheet on creation and extended by AddToLocalizingString; both write into
 * dicStringByKey, so for a shared key the row written last wins. Lookups go through GetLangValue,
 * which GetLangFormat and SetLangValue build on. The language is read at load time for texts but
 * at each call for fonts, so a language change reaches the stored texts only when rows are loaded
 * again.
 */
#include "core/LocalizingStringManager.h"

#include "core/LangCommon.h"
#include "core/PacketDataTables.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "liveops/SeasonEventData.h"
#include "ui/UIManager.h"

void LocalizingStringManager::OnCreated() {
    // The base hook records this object as the instance, which Instance() and so Lang() rely on.
    MonoSingleton<LocalizingStringManager>::OnCreated();
    LoadLangCommon();
}

void LocalizingStringManager::LoadLangCommon() {
    auto* res = GetWorld().GetService<engine::ITextResources>();
    if (!res) return;
    LangCommon sheet = LangCommon::Load(*res);
    if (sheet.dataArray.empty()) engine::Log::Warning("text sheet Table/LangCommon missing or empty");
    SystemLanguage lang = DeviceLanguage::Of(GetWorld());
    // Rows are written over the map without clearing it, so a second load keeps entries whose keys
    // are not in the sheet.
    for (const LangCommonData& row : sheet.dataArray) dicStringByKey[row.key] = LangColumnText(row, lang);
}

std::string LocalizingStringManager::GetLangValue(const std::string& key,
                                                  LocalizingConvertType convertType) const {
    // SeasonEvent keys are resolved elsewhere and skip the missing-key report below.
    if (convertType == LocalizingConvertType::SeasonEvent)
        return SeasonEventData::GetConvertedLocalizingString(key);
    auto it = dicStringByKey.find(key);
    if (it != dicStringByKey.end()) return it->second;
    // A scene asking for a key the sheet lacks shows its design text; say which key once.
    if (!key.empty() && !dicStringByKey.empty() && reportedMissing_.insert(key).second)
        engine::Log::Warning("text key " + key + " is not in the text sheet");
    return std::string();
}

std::string LocalizingStringManager::GetLangFormat(const std::string& key,
                                                   std::initializer_list<std::string> values) const {
    return FillPlaceholders(GetLangValue(key), values);
}

std::string LocalizingStringManager::Lang(const std::string& key, std::initializer_list<std::string> values) {
    LocalizingStringManager* m = Instance();
    return m ? m->GetLangFormat(key, values) : std::string();
}

std::string LocalizingStringManager::FillPlaceholders(std::string text,
                                                      std::initializer_list<std::string> values) {
    const std::vector<std::string> v(values);
    std::string out;
    out.reserve(text.size());
    // One pass, so a value that itself holds "{1}" is not filled again.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            std::size_t close = text.find('}', i + 1);
            // Accepts one or two characters between the braces: "{7}" has close - i = 2 and "{12}"
            // has 3, while "{}" and "{123}" are copied as plain text.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9') digits = false;
                    index = index * 10 + static_cast<std::size_t>(text[k] - '0');
                }
                // An index without a value stays as written: "{0}/{1}" with the single value "3"
                // gives "3/{1}".
                if (digits && index < v.size()) {
                    out += v[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

void LocalizingStringManager::SetLangValue(const LocalizingLabel& label, const std::string& key,
                                           LocalizingConvertType convertType) const {
    SetFont(label);
    label.SetText(GetLangValue(key, convertType));
}

std::optional<std::string> LocalizingStringManager::ChooseFont() const {
    switch (DeviceLanguage::Of(GetWorld())) {
        case SystemLanguage::Korean: {
            // FontKorean must be assigned even when FontKorean_A would be chosen; without it the
            // label keeps its own font.
            if (FontKorean.empty()) return std::nullopt;
            // The A/B switch is on from the UI shell's construction; no shell yet reads as on.
            UIManager* ui = UIManager::InstanceIfAny();
            return (!ui || ui->abTestTypeA) ? FontKorean_A : FontKorean;
        }
        case SystemLanguage::Japanese:
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            if (FontJapanese.empty()) return std::nullopt;
            return FontJapanese;
        default:
            return std::nullopt;
    }
}

void LocalizingStringManager::SetFont(const LocalizingLabel& label) const {
    if (auto font = ChooseFont()) label.SetFont(*font);
}

void LocalizingStringManager::AddToLocalizingString(const std::vector<PacketDataLang>& list) {
    SystemLanguage lang = DeviceLanguage::Of(GetWorld());
    for (const PacketDataLang& row : list) dicStringByKey[row.KEY] = LangColumnText(row, lang);
}
