#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

// The device languages the texts distinguish; Other covers every language without a column.
enum class SystemLanguage {
    Other,
    English,
    Korean,
    Japanese,
    French,
    Italian,
    German,
    Spanish,
    Russian,
    Indonesian,
    Portuguese,
    Arabic,
    Chinese,  // neither script known
    ChineseSimplified,
    ChineseTraditional,
    Thai,
    Finnish,
    Dutch,
    Turkish,
    Vietnamese,
    Ukrainian,
    Polish,
};

// The device language of the run. It is a setting: the app may install one (from its command line)
// as a world service; without one it comes from the LANG environment variable, else English.
class DeviceLanguage {
public:
    SystemLanguage language = SystemLanguage::English;

    // An ISO 639-1 code with optional script or region ("pt", "pt-BR", "zh-Hans", "zh_TW.UTF-8");
    // Other for a code without a column of its own, English for "C" and "POSIX".
    static SystemLanguage FromCode(std::string_view code);
    // The given code when it is not empty, else LANG when set, else English.
    static SystemLanguage Resolve(std::string_view code);
    // The text column of a language: "en" for English and every language not listed.
    static const char* Column(SystemLanguage language);
    // Whether the language has a text column of its own (English has; Other and plain Chinese have not).
    static bool HasColumn(SystemLanguage language);
    // The codes that choose a column, as a reader would type them: "en, ko, ja, ...".
    static const char* KnownCodes();

    // The language of the world (installed on first use from Resolve("")).
    static SystemLanguage Of(engine::World& world);
    static SystemLanguage Current();
    static void Set(engine::World& world, SystemLanguage language);
};
