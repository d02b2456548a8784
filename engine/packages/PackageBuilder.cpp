#include "engine/packages/PackageBuilder.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <vector>

#include "engine/Crypto.h"
#include "engine/TextResources.h"
#include "engine/http/Gzip.h"
#include "engine/packages/PackageIndex.h"

namespace engine {
namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

la_ssize_t AppendToString(archive*, void* user, const void* buf, size_t len) {
    static_cast<std::string*>(user)->append(static_cast<const char*>(buf), len);
    return static_cast<la_ssize_t>(len);
}

struct ArchiveWriter {
    archive* a = archive_write_new();
    ~ArchiveWriter() {
        if (a) archive_write_free(a);
    }
};

struct ArchiveEntry {
    archive_entry* e = archive_entry_new();
    ~ArchiveEntry() {
        if (e) archive_entry_free(e);
    }
};

}  // namespace

std::optional<std::string> BuildPackage(const std::filesystem::path& sourceDir, std::string* error,
                                        const PackageLimits& limits) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) {
        Fail(error, "source folder missing");
        return std::nullopt;
    }
    std::vector<std::pair<std::string, fs::path>> files;
    for (auto it = fs::recursive_directory_iterator(sourceDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string leaf = it->path().filename().string();
        if (leaf.starts_with(".")) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_symlink()) {
            Fail(error, "links are not packed: " + leaf);
            return std::nullopt;
        }
        if (it->is_directory()) continue;
        if (!it->is_regular_file()) {
            Fail(error, "not a plain file: " + leaf);
            return std::nullopt;
        }
        std::string rel = fs::relative(it->path(), sourceDir).generic_string();
        if (!IsValidEntryPath(rel)) {
            Fail(error, "name not allowed in a package: " + rel);
            return std::nullopt;
        }
        files.emplace_back(rel, it->path());
    }
    if (ec) {
        Fail(error, "source folder unreadable");
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());

    std::string tar;
    ArchiveWriter w;
    if (!w.a || archive_write_set_format_ustar(w.a) != ARCHIVE_OK ||
        archive_write_add_filter_none(w.a) != ARCHIVE_OK ||
        archive_write_open(w.a, &tar, nullptr, AppendToString, nullptr) != ARCHIVE_OK) {
        Fail(error, "archive writer failed");
        return std::nullopt;
    }
    for (const auto& [rel, path] : files) {
        auto data = ReadWholeFile(path);
        if (!data) {
            Fail(error, "cannot read " + rel);
            return std::nullopt;
        }
        ArchiveEntry e;
        archive_entry_set_pathname(e.e, rel.c_str());
        archive_entry_set_filetype(e.e, AE_IFREG);
        archive_entry_set_perm(e.e, 0644);
        archive_entry_set_size(e.e, static_cast<la_int64_t>(data->size()));
        archive_entry_set_mtime(e.e, 0, 0);
        archive_entry_set_uid(e.e, 0);
        archive_entry_set_gid(e.e, 0);
        archive_entry_set_uname(e.e, "");
        archive_entry_set_gname(e.e, "");
        if (archive_write_header(w.a, e.e) != ARCHIVE_OK ||
            archive_write_data(w.a, data->data(), data->size()) != static_cast<la_ssize_t>(data->size())) {
            const char* why = archive_error_string(w.a);
            Fail(error, "cannot pack " + rel + ": " + (why ? why : "archive error"));
            return std::nullopt;
        }
    }
    if (archive_write_close(w.a) != ARCHIVE_OK) {
        Fail(error, "archive writer failed");
        return std::nullopt;
    }
    std::string gz = GzipCompress(tar);
    std::string why;
    if (gz.empty() || !ContentPackage::Open(gz, "check", limits, &why)) {
        Fail(error, why.empty() ? "compression failed" : why);
        return std::nullopt;
    }
    return gz;
}

bool WritePackage(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
                  const std::string& name, std::string* error) {
    if (!IsValidPackageName(name)) return Fail(error, "package name not allowed: " + name);
    if (name == "index.json") return Fail(error, "package name not allowed: " + name);
    auto bytes = BuildPackage(sourceDir, error);
    if (!bytes) return false;

    auto indexFile = outDir / "index.json";
    PackageIndex index;
    std::error_code ec;
    if (std::filesystem::exists(indexFile, ec)) {
        auto text = ReadWholeFile(indexFile);
        auto parsed = text ? PackageIndex::Parse(*text) : std::nullopt;
        if (!parsed) return Fail(error, "index.json exists and does not read");
        index = std::move(*parsed);
    }
    if (!WriteFileAtomic(outDir / name, *bytes)) return Fail(error, "cannot write the package");
    index.Set(name, {bytes->size(), Sha256Hex(*bytes)});
    if (!WriteFileAtomic(indexFile, index.ToJson())) return Fail(error, "cannot write index.json");
    return true;
}

}  // namespace engine
