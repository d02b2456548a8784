#include "engine/packages/PackageIndex.h"

#include "engine/Json.h"
#include "engine/packages/ContentPackage.h"

namespace engine {

bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<PackageIndex> PackageIndex::Parse(std::string_view text) {
    auto j = ParseJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    if (auto f = j->find("format"); f != j->end() && JsonAs<int>(*f) != 1) return std::nullopt;
    auto packages = j->find("packages");
    if (packages == j->end() || !packages->is_object()) return std::nullopt;
    PackageIndex index;
    for (auto it = packages->begin(); it != packages->end(); ++it) {
        const Json& e = it.value();
        if (!IsValidPackageName(it.key()) || !e.is_object()) return std::nullopt;
        auto size = JsonField<std::uint64_t>(e, "size");
        auto sha = JsonField<std::string>(e, "sha256");
        if (!size || !sha) return std::nullopt;
        PackageIndexEntry entry{*size, std::move(*sha)};
        if (!IsSha256Hex(entry.sha256)) return std::nullopt;
        index.entries_[it.key()] = std::move(entry);
    }
    return index;
}

std::string PackageIndex::ToJson() const {
    Json packages = Json::object();
    for (const auto& [name, e] : entries_) packages[name] = {{"sha256", e.sha256}, {"size", e.size}};
    Json j = {{"format", 1}, {"packages", packages}};
    return j.dump(2) + "\n";
}

const PackageIndexEntry* PackageIndex::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

void PackageIndex::Remove(std::string_view name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) entries_.erase(it);
}

}  // namespace engine
