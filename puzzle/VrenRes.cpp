/*
 * Turns the JSON block catalogue into a list and answers lookups by id from a map copied out of
 * it. Creation loads the catalogue only when the list is still empty, then fills the map; the
 * start step fills it again, picking up changes made to the list in between.
 */
#include "puzzle/VrenRes.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/TextResources.h"

std::vector<BlockInfo> VrenRes::ParseCatalog(std::string_view json) {
    std::vector<BlockInfo> out;
    auto doc = engine::ParseJson(json);
    if (!doc || !doc->is_object()) return out;
    auto blocks = doc->find("blocks");
    if (blocks == doc->end() || !blocks->is_array()) return out;
    for (const auto& b : *blocks) {
        if (!b.is_object()) continue;
        auto idx = engine::JsonField<int>(b, "_idx");
        if (!idx) continue;
        BlockInfo info;
        info._idx = *idx;
        // Elements that are not strings are dropped and later ones move down: "a", 5, "b" puts "b"
        // at index 1, which is grade 2.
        auto readTexts = [&](const char* key, std::vector<std::string>& into) {
            auto it = b.find(key);
            if (it == b.end() || !it->is_array()) return;
            for (const auto& v : *it)
                if (v.is_string()) into.push_back(v.get<std::string>());
        };
        readTexts("_sprGrade", info._sprGrade);
        readTexts("_name", info._name);
        // A kind without grades cannot be shown or levelled; keep the table consistent instead.
        if (info._sprGrade.empty()) continue;
        // Names are cut or padded with empty strings to the grade count, so one index is valid in
        // both lists.
        info._name.resize(info._sprGrade.size());
        out.push_back(std::move(info));
    }
    return out;
}

std::vector<BlockInfo> VrenRes::LoadCatalog(const engine::ITextResources* resources) {
    if (!resources) return {};
    auto text = resources->LoadFile(kCatalog);
    if (!text) {
        engine::Log::Warning("block catalogue missing");
        return {};
    }
    return ParseCatalog(*text);
}

void VrenRes::OnCreated() {
    MonoSingleton<VrenRes>::OnCreated();
    if (_block.empty()) _block = LoadCatalog(GetWorld().GetService<engine::ITextResources>());
    FillDictionary();
}

void VrenRes::OnStarted() {
    FillDictionary();
}

void VrenRes::FillDictionary() {
    _blockDic.clear();
    // When two entries share an id, the later one wins.
    for (const BlockInfo& b : _block) _blockDic[b._idx] = b;
}

// The pointer refers into the map, so a refill invalidates it; an unknown id gives null.
const BlockInfo* VrenRes::GetBlcokResourceInfo(int id) {
    if (_blockDic.empty() && !_block.empty()) FillDictionary();
    auto it = _blockDic.find(id);
    return it == _blockDic.end() ? nullptr : &it->second;
}
