#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text resources by path without extension: "LocalSpec/LevelSpec" finds LocalSpec/LevelSpec.csv.
class ITextResources {
public:
    virtual ~ITextResources() = default;
    virtual std::optional<std::string> LoadText(std::string_view path) const = 0;
    // The raw bytes of a resource given with its extension ("Sprites/catalog.json").
    virtual std::optional<std::string> LoadFile(std::string_view pathWithExtension) const = 0;
};

class FileTextResources final : public ITextResources {
public:
    explicit FileTextResources(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> LoadText(std::string_view path) const override;
    std::optional<std::string> LoadFile(std::string_view pathWithExtension) const override;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

// The test double: texts set by hand.
class MemoryTextResources final : public ITextResources {
public:
    void Set(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }
    std::optional<std::string> LoadText(std::string_view path) const override;
    std::optional<std::string> LoadFile(std::string_view pathWithExtension) const override;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// A relative path that stays inside its root: no absolute part, no "..".
bool IsSafeRelativePath(std::string_view path);
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// Writes through a temporary file and a rename, so the old file stays whole until the new one is.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
