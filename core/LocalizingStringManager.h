#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Language.h"
#include "core/LocalizingConvertType.h"
#include "core/LocalizingLabel.h"
#include "core/MonoSingleton.h"

struct PacketDataLang;

// One map from text key to text in the device language, built from the shipped sheet
// "Table/LangCommon" and added to by the text table; also picks a label's font by language.
class LocalizingStringManager : public MonoSingleton<LocalizingStringManager> {
public:
    // Font ids assigned in the boot scene; empty when not assigned. FontDefault is never applied.
    std::string FontDefault;
    std::string FontJapanese;
    std::string FontKorean;
    std::string FontKorean_A;

    std::unordered_map<std::string, std::string> dicStringByKey;
    SystemLanguage testLanguage = SystemLanguage::German;  // editor testing only; unused

    // The text of a key, the empty text when absent; SeasonEvent fills the season placeholders.
    std::string GetLangValue(const std::string& key,
                             LocalizingConvertType convertType = LocalizingConvertType::None) const;
    // The text of a key with "{0}", "{1}", ... replaced by the values in order.
    std::string GetLangFormat(const std::string& key, std::initializer_list<std::string> values) const;
    static std::string FillPlaceholders(std::string text, std::initializer_list<std::string> values);
    // GetLangFormat on the run's manager; the empty text without one.
    static std::string Lang(const std::string& key, std::initializer_list<std::string> values = {});
    // SetFont, then the text (also when empty).
    void SetLangValue(const LocalizingLabel& label, const std::string& key,
                      LocalizingConvertType convertType = LocalizingConvertType::None) const;
    void SetFont(const LocalizingLabel& label) const;
    // The font a label gets in the device language; none when the label keeps its own.
    std::optional<std::string> ChooseFont() const;
    // One entry per row in the device language, added or replaced.
    void AddToLocalizingString(const std::vector<PacketDataLang>& list);

    // Rebuilds the map from the shipped sheet (the creation hook does this).
    void LoadLangCommon();

protected:
    void OnCreated() override;

private:
    // Keys asked for that the map does not hold, each reported once.
    mutable std::unordered_set<std::string> reportedMissing_;
};
