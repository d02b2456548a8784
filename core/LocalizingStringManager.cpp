#include "core/LocalizingStringManager.h"

#include "core/LangCommon.h"
#include "core/PacketDataTables.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "liveops/SeasonEventData.h"
#include "ui/UIManager.h"

void LocalizingStringManager::OnCreated() {
    MonoSingleton<LocalizingStringManager>::OnCreated();
    LoadLangCommon();
}

void LocalizingStringManager::LoadLangCommon() {
    auto* res = GetWorld().GetService<engine::ITextResources>();
    if (!res) return;
    LangCommon sheet = LangCommon::Load(*res);
    if (sheet.dataArray.empty()) engine::Log::Warning("text sheet Table/LangCommon missing or empty");
    SystemLanguage lang = DeviceLanguage::Of(GetWorld());
    for (const LangCommonData& row : sheet.dataArray) dicStringByKey[row.key] = LangColumnText(row, lang);
}

std::string LocalizingStringManager::GetLangValue(const std::string& key,
                                                  LocalizingConvertType convertType) const {
    if (convertType == LocalizingConvertType::SeasonEvent)
        return SeasonEventData::GetConvertedLocalizingString(key);
    auto it = dicStringByKey.find(key);
    return it == dicStringByKey.end() ? std::string() : it->second;
}

void LocalizingStringManager::SetLangValue(const LocalizingLabel& label, const std::string& key,
                                           LocalizingConvertType convertType) const {
    SetFont(label);
    label.SetText(GetLangValue(key, convertType));
}

std::optional<std::string> LocalizingStringManager::ChooseFont() const {
    switch (DeviceLanguage::Of(GetWorld())) {
        case SystemLanguage::Korean: {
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
