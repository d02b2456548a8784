/*
 * Turns a locale code into a language and a language into a text column name, and keeps the chosen
 * language as a world service. A code is split into lower-case parts: the first picks the language
 * and, for Chinese alone, later ones pick the script. Of stores what it resolved on first use, so
 * a later change of LANG does not reach that world, while Current without a world resolves anew on
 * each call.
 */
#include "core/Language.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/World.h"

namespace {

// Maps only A to Z, so the result does not depend on the C locale and other bytes pass unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "zh_TW.UTF-8" gives "zh" and "tw": the dot stores "tw" and ends the loop. "pt-BR" gives "pt" and
// "br", the last part being stored after the loop.
std::vector<std::string> SplitParts(std::string_view code) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : code) {
        if (c == '-' || c == '_' || c == '.' || c == '@') {
            parts.push_back(Lower(cur));
            cur.clear();
            if (c == '.' || c == '@') break;  // encoding or modifier: nothing of the language follows
        } else {
            cur += c;
        }
    }
    // An empty code still yields one empty part, so FromCode can take front() without a check.
    if (!cur.empty() || parts.empty()) parts.push_back(Lower(cur));
    return parts;
}

// Part 0 is "zh" itself, so the search starts at 1. The first known part wins: "zh-Hans-HK" is
// simplified, although "hk" alone would mean traditional.
SystemLanguage Chinese(const std::vector<std::string>& parts) {
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage DeviceLanguage::FromCode(std::string_view code) {
    std::vector<std::string> parts = SplitParts(code);
    const std::string& p = parts.front();
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Entries must be lower case, as the parts are. The whole part is compared, so "fil" gives
    // Other and not Finnish.
    static constexpr Entry kCodes[] = {
        {"en", SystemLanguage::English},    {"c", SystemLanguage::English},
        {"posix", SystemLanguage::English}, {"ko", SystemLanguage::Korean},
        {"ja", SystemLanguage::Japanese},   {"fr", SystemLanguage::French},
        {"it", SystemLanguage::Italian},    {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},    {"ru", SystemLanguage::Russian},
        {"id", SystemLanguage::Indonesian}, {"pt", SystemLanguage::Portuguese},
        {"ar", SystemLanguage::Arabic},     {"th", SystemLanguage::Thai},
        {"fi", SystemLanguage::Finnish},    {"nl", SystemLanguage::Dutch},
        {"tr", SystemLanguage::Turkish},    {"vi", SystemLanguage::Vietnamese},
        {"uk", SystemLanguage::Ukrainian},  {"pl", SystemLanguage::Polish},
    };
    if (p == "zh") return Chinese(parts);
    for (const Entry& e : kCodes)
        if (p == e.code) return e.language;
    return SystemLanguage::Other;
}

SystemLanguage DeviceLanguage::Resolve(std::string_view code) {
    if (!code.empty()) return FromCode(code);
    // An empty LANG counts as unset. A LANG with an unknown code gives Other, not English.
    if (const char* lang = std::getenv("LANG"); lang && *lang) return FromCode(lang);
    return SystemLanguage::English;
}

// These names must match the sheet headers, which differ from the language codes for Korean (kr),
// Japanese (jp) and Chinese (cn, tw).
const char* DeviceLanguage::Column(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Korean:
            return "kr";
        case SystemLanguage::Japanese:
            return "jp";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Indonesian:
            return "id";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Arabic:
            return "ar";
        case SystemLanguage::ChineseSimplified:
            return "cn";
        case SystemLanguage::ChineseTraditional:
            return "tw";
        case SystemLanguage::Thai:
            return "th";
        case SystemLanguage::Finnish:
            return "fi";
        case SystemLanguage::Dutch:
            return "nl";
        case SystemLanguage::Turkish:
            return "tr";
        case SystemLanguage::Vietnamese:
            return "vi";
        case SystemLanguage::Ukrainian:
            return "uk";
        case SystemLanguage::Polish:
            return "pl";
        default:
            return "en";
    }
}

// Must stay in step with Column: a new language without a case there would count as having a
// column here and yet read the English one.
bool DeviceLanguage::HasColumn(SystemLanguage language) {
    return language != SystemLanguage::Other && language != SystemLanguage::Chinese;
}

const char* DeviceLanguage::KnownCodes() {
    return "en, ko, ja, fr, it, de, es, ru, id, pt, ar, zh-Hans, zh-Hant, th, fi, nl, tr, vi, uk, pl";
}

SystemLanguage DeviceLanguage::Of(engine::World& world) {
    if (auto* d = world.GetService<DeviceLanguage>()) return d->language;
    Set(world, Resolve(""));
    return world.GetService<DeviceLanguage>()->language;
}

SystemLanguage DeviceLanguage::Current() {
    engine::World* w = engine::World::Current();
    return w ? Of(*w) : Resolve("");
}

// Installs a new object instead of changing the present one, so a DeviceLanguage pointer taken
// earlier does not show the new language.
void DeviceLanguage::Set(engine::World& world, SystemLanguage language) {
    auto d = std::make_shared<DeviceLanguage>();
    d->language = language;
    world.SetService<DeviceLanguage>(d);
}
