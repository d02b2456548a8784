#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PackageIndexEntry {
    std::uint64_t size = 0;
    std::string sha256;  // lower-case hex
    bool operator==(const PackageIndexEntry&) const = default;
};

// index.json next to the packages on the server (and the same shape for the local version cache):
// {"format": 1, "packages": {"<name>": {"size": <bytes>, "sha256": "<hex>"}}}.
class PackageIndex {
public:
    // Nothing when the text is not an index; entries with a bad name, size or hash make it not one.
    static std::optional<PackageIndex> Parse(std::string_view text);
    // Stable text: names sorted, two-space indent, final newline.
    std::string ToJson() const;

    const PackageIndexEntry* Find(std::string_view name) const;
    void Set(const std::string& name, PackageIndexEntry entry) { entries_[name] = std::move(entry); }
    void Remove(std::string_view name);
    const std::map<std::string, PackageIndexEntry, std::less<>>& Entries() const { return entries_; }

private:
    std::map<std::string, PackageIndexEntry, std::less<>> entries_;
};

bool IsSha256Hex(std::string_view text);

}  // namespace engine
