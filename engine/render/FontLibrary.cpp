/*
 * Maps font ids to font files listed in JSON, keeping only files that exist at load time. Each key
 * holds a list of candidate paths; the first one present becomes that id's face, while the
 * "Fallback" key keeps its whole list. Resolve then substitutes another font for an unknown id,
 * whereas Find reports it with an empty path.
 */
#include "engine/render/FontLibrary.h"

#include <system_error>

#include "engine/Json.h"
#include "engine/TextResources.h"

namespace engine {

namespace {

std::vector<std::filesystem::path> ExistingFiles(const Json& list) {
    std::vector<std::filesystem::path> out;
    if (!list.is_array()) return out;
    for (const Json& f : list) {
        if (!f.is_string()) continue;
        std::filesystem::path p = f.get<std::string>();
        // The error_code overload makes an inaccessible path count as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) out.push_back(p);
    }
    return out;
}

}  // namespace

FontLibrary FontLibrary::Load(const std::filesystem::path& fontsJson) {
    return FromJsonText(ReadWholeFile(fontsJson).value_or(""));
}

FontLibrary FontLibrary::FromJsonText(const std::string& text) {
    FontLibrary lib;
    auto json = ParseJson(text);
    if (!json || !json->is_object()) return lib;
    for (auto it = json->begin(); it != json->end(); ++it) {
        auto files = ExistingFiles(it.value());
        if (it.key() == "Fallback") {
            lib.fallbacks_ = files;
        } else if (!files.empty()) {
            lib.faces_[it.key()] = files.front();
        }
    }
    return lib;
}

std::filesystem::path FontLibrary::Resolve(const std::string& fontId) const {
    if (auto it = faces_.find(fontId); it != faces_.end()) return it->second;
    if (auto it = faces_.find("FontDefault"); it != faces_.end()) return it->second;
    if (!faces_.empty()) return faces_.begin()->second;
    return fallbacks_.empty() ? std::filesystem::path{} : fallbacks_.front();
}

std::filesystem::path FontLibrary::Find(const std::string& fontId) const {
    auto it = faces_.find(fontId);
    return it == faces_.end() ? std::filesystem::path{} : it->second;
}

}  // namespace engine
