#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The font files behind font ids, read from a fonts.json of the form {"FontDefault": [file, ...], ...}:
// each id lists candidate files and the first that exists serves. "Fallback" lists faces tried, in order,
// for characters the chosen face lacks.
class FontLibrary {
public:
    // Unreadable or malformed files give an empty library (text then draws nothing).
    static FontLibrary Load(const std::filesystem::path& fontsJson);
    static FontLibrary FromJsonText(const std::string& text);

    // The file of an id; the default font for an empty or unknown id; empty when no candidate exists.
    std::filesystem::path Resolve(const std::string& fontId) const;
    // The file of exactly this id; empty when it is not listed or none of its files exists.
    std::filesystem::path Find(const std::string& fontId) const;
    const std::vector<std::filesystem::path>& Fallbacks() const { return fallbacks_; }
    bool Empty() const { return faces_.empty() && fallbacks_.empty(); }

private:
    std::map<std::string, std::filesystem::path> faces_;
    std::vector<std::filesystem::path> fallbacks_;
};

}  // namespace engine
