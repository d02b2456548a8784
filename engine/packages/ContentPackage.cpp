/*
 * Loads a tar archive, gzipped or not, wholly into memory and serves its entries, manifest and
 * sprites by name. OpenFile reads the file and passes its bytes to Open, which checks each entry
 * against path rules and size limits before parsing manifest.json and the optional sprites.json.
 * Any failure returns null with a short reason, so callers never get a half-loaded package. The
 * lookups return pointers into the package itself, which must outlive their use.
 */
#include "engine/packages/ContentPackage.h"

#include <archive.h>
#include <archive_entry.h>

#include "engine/TextResources.h"

namespace engine {
namespace {

// Lets each check fail in one return statement; error may be null when the caller doesn't want the
// reason.
std::shared_ptr<ContentPackage> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
}

// Frees the archive on each of Open's many early returns.
struct ArchiveReader {
    archive* a = archive_read_new();
    ~ArchiveReader() {
        if (a) archive_read_free(a);
    }
};

}  // namespace

// Accepts 1 to 128 ASCII letters, digits, dots, underscores and hyphens. Barring a leading dot
// also rules out "." and "..".
bool IsValidPackageName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool IsValidEntryPath(std::string_view path) {
    if (path.empty() || path.size() > 255 || !IsSafeRelativePath(path)) return false;
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "img/" the second
    // round starts at 4, finds an empty part and rejects the path.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<ContentPackage> ContentPackage::Open(std::string_view bytes, std::string name,
                                                     const PackageLimits& limits, std::string* error) {
    // This limits the packed bytes; a small archive can unpack to far more, which the entry and
    // total limits below handle.
    if (bytes.size() > limits.maxPackageBytes) return Fail(error, "package too large");
    ArchiveReader r;
    if (!r.a) return Fail(error, "out of memory");
    archive_read_support_filter_gzip(r.a);
    archive_read_support_format_tar(r.a);
    if (archive_read_open_memory(r.a, bytes.data(), bytes.size()) != ARCHIVE_OK)
        return Fail(error, "not a package archive");

    std::shared_ptr<ContentPackage> pkg(new ContentPackage());
    pkg->name_ = std::move(name);
    archive_entry* e = nullptr;
    int rc;
    while ((rc = archive_read_next_header(r.a, &e)) == ARCHIVE_OK) {
        const char* rawPath = archive_entry_pathname(e);
        std::string path = rawPath ? rawPath : "";
        // Archives made from "." name their entries "./manifest.json"; without this the lookup of
        // "manifest.json" would miss.
        if (path.starts_with("./")) path.erase(0, 2);
        auto type = archive_entry_filetype(e);
        // Directories aren't stored, but their paths must still be valid. Trailing slashes go
        // first because the path check refuses them, and the root entry "./" is empty by now and
        // is let through.
        if (type == AE_IFDIR) {
            while (!path.empty() && path.back() == '/') path.pop_back();
            if (!path.empty() && !IsValidEntryPath(path)) return Fail(error, "unsafe entry path");
            continue;
        }
        if (!IsValidEntryPath(path)) return Fail(error, "unsafe entry path");
        // A hard link in a tar can report the regular file type, so the link fields are checked as
        // well.
        if (type != AE_IFREG || archive_entry_hardlink(e) || archive_entry_symlink(e))
            return Fail(error, "entry is not a plain file");
        if (pkg->entries_.size() >= limits.maxEntries) return Fail(error, "too many entries");
        // Compared after the "./" prefix is gone, so "./a.png" and "a.png" count as the same
        // entry.
        if (pkg->entries_.count(path)) return Fail(error, "entry repeated");
        // Rejects early on the declared size; the read loop counts the real bytes again, since the
        // size may be unset.
        if (archive_entry_size_is_set(e) &&
            archive_entry_size(e) > static_cast<la_int64_t>(limits.maxEntryBytes))
            return Fail(error, "entry too large");

        std::string data;
        char buf[64 * 1024];
        for (;;) {
            la_ssize_t n = archive_read_data(r.a, buf, sizeof buf);
            if (n < 0) return Fail(error, "package damaged");
            if (n == 0) break;
            if (data.size() + static_cast<std::size_t>(n) > limits.maxEntryBytes)
                return Fail(error, "entry too large");
            // totalBytes_ covers the finished entries and data the current one, so the sum is
            // tested before the new chunk is stored.
            if (pkg->totalBytes_ + data.size() + static_cast<std::size_t>(n) > limits.maxTotalBytes)
                return Fail(error, "package too large");
            data.append(buf, static_cast<std::size_t>(n));
        }
        pkg->totalBytes_ += data.size();
        pkg->entries_.emplace(std::move(path), std::move(data));
    }
    // The loop stops on anything but ARCHIVE_OK, so a mere libarchive warning on a header also
    // rejects the package.
    if (rc != ARCHIVE_EOF) return Fail(error, "package damaged");

    const std::string* manifest = pkg->Read("manifest.json");
    if (!manifest) return Fail(error, "package has no manifest.json");
    auto mj = ParseJson(*manifest);
    if (!mj) return Fail(error, "manifest.json is not JSON");
    std::string why;
    auto m = ParseManifest(*mj, &why);
    if (!m) return Fail(error, "manifest.json: " + why);
    pkg->manifestJson_ = std::move(*mj);
    pkg->manifest_ = std::move(*m);

    if (const std::string* sheet = pkg->Read("sprites.json")) {
        auto sj = ParseJson(*sheet);
        if (!sj) return Fail(error, "sprites.json is not JSON");
        auto s = ParseSpriteSheet(*sj, &why);
        if (!s) return Fail(error, "sprites.json: " + why);
        // Checking the images here means a sprite found later by ReadImage always has its entry.
        for (const auto& [spriteName, sprite] : *s)
            if (!pkg->Has(sprite.image))
                return Fail(error, "sprite " + spriteName + " names a missing image");
        pkg->sprites_ = std::move(*s);
    }
    return pkg;
}

std::shared_ptr<ContentPackage> ContentPackage::OpenFile(const std::filesystem::path& file,
                                                         const PackageLimits& limits, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return Fail(error, "package file missing");
    // Tested before reading, so an oversized file is never loaded; Open repeats the test for
    // callers that pass bytes directly.
    if (size > limits.maxPackageBytes) return Fail(error, "package too large");
    auto bytes = ReadWholeFile(file);
    if (!bytes) return Fail(error, "package file unreadable");
    return Open(*bytes, file.filename().string(), limits, error);
}

std::vector<std::string> ContentPackage::Entries() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [path, data] : entries_) out.push_back(path);
    return out;
}

bool ContentPackage::Has(std::string_view entry) const {
    return entries_.find(entry) != entries_.end();
}

const std::string* ContentPackage::Read(std::string_view entry) const {
    auto it = entries_.find(entry);
    return it == entries_.end() ? nullptr : &it->second;
}

// A package holds a single template, so any name other than the manifest's gives null.
const PackageObject* ContentPackage::LoadTemplate(std::string_view templateName) const {
    return templateName == manifest_.templateName ? &manifest_.root : nullptr;
}

const PackageSprite* ContentPackage::FindSprite(std::string_view sprite) const {
    auto it = sprites_.find(sprite);
    return it == sprites_.end() ? nullptr : &it->second;
}

// Tries the exact entry, then the name with ".png", then a sprite. For "hero" that means "hero",
// "hero.png", then the image named by sprite "hero", returned as the whole file and not cut to the
// sprite.
const std::string* ContentPackage::ReadImage(std::string_view name) const {
    if (const std::string* d = Read(name)) return d;
    if (const std::string* d = Read(std::string(name) + ".png")) return d;
    if (const PackageSprite* s = FindSprite(name)) return Read(s->image);
    return nullptr;
}

}  // namespace engine
