#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/packages/PackageData.h"

namespace engine {

// Caps on what a package may hold; a package over any of them does not open.
struct PackageLimits {
    std::size_t maxPackageBytes = 128u << 20;  // the compressed file
    std::size_t maxEntryBytes = 32u << 20;
    std::size_t maxTotalBytes = 256u << 20;  // all entries inflated
    std::size_t maxEntries = 4096;
};

// An opened content package: a .tar.gz of manifest.json, an optional sprites.json and PNG images, read
// whole and checked at open. It opens completely or not at all: a damaged or truncated archive, an entry
// with an absolute path, "..", a link or a device, an entry over the caps, or a manifest or sprite sheet
// that does not read gives nothing. Nothing in a package runs; it is data.
class ContentPackage {
public:
    static std::shared_ptr<ContentPackage> Open(std::string_view bytes, std::string name,
                                                const PackageLimits& limits = {},
                                                std::string* error = nullptr);
    // The package's name is the file name.
    static std::shared_ptr<ContentPackage> OpenFile(const std::filesystem::path& file,
                                                    const PackageLimits& limits = {},
                                                    std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    // Entry names in sorted order ("manifest.json", "sprites.json", "images/room.png", ...).
    std::vector<std::string> Entries() const;
    bool Has(std::string_view entry) const;
    // The entry's bytes; nothing when there is no such entry.
    const std::string* Read(std::string_view entry) const;

    const Json& ManifestJson() const { return manifestJson_; }
    const PackageManifest& Manifest() const { return manifest_; }
    const std::string& TemplateName() const { return manifest_.templateName; }
    // The template's object tree when the package holds a template of that name.
    const PackageObject* LoadTemplate(std::string_view templateName) const;

    const PackageSpriteSheet& Sprites() const { return sprites_; }
    const PackageSprite* FindSprite(std::string_view sprite) const;
    // An image's PNG bytes, by entry name, by entry name without ".png", or by a sprite's name.
    const std::string* ReadImage(std::string_view name) const;

    std::size_t TotalBytes() const { return totalBytes_; }

private:
    ContentPackage() = default;
    std::string name_;
    std::map<std::string, std::string, std::less<>> entries_;
    Json manifestJson_;
    PackageManifest manifest_;
    PackageSpriteSheet sprites_;
    std::size_t totalBytes_ = 0;
};

// Names a package may have: letters, digits, ".", "_" and "-", not starting with "." (they become file
// names and URL segments).
bool IsValidPackageName(std::string_view name);
// An entry path a package may hold: relative, "/"-separated, no empty, "." or ".." parts.
bool IsValidEntryPath(std::string_view path);

}  // namespace engine
