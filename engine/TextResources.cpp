#include "engine/TextResources.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            std::filesystem::remove(tmp, ec);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> FileTextResources::LoadText(std::string_view path) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::filesystem::path base = root_ / std::string(path);
    static const char* kExt[] = {".csv", ".json", ".txt", ".bytes", ".tsv", ""};
    for (const char* ext : kExt) {
        std::filesystem::path f = base;
        f += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return ReadWholeFile(f);
    }
    return std::nullopt;
}

std::optional<std::string> FileTextResources::LoadFile(std::string_view pathWithExtension) const {
    if (!IsSafeRelativePath(pathWithExtension)) return std::nullopt;
    return ReadWholeFile(root_ / std::string(pathWithExtension));
}

std::optional<std::string> MemoryTextResources::LoadText(std::string_view path) const {
    auto it = texts_.find(path);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryTextResources::LoadFile(std::string_view pathWithExtension) const {
    return LoadText(pathWithExtension);
}

}  // namespace engine
