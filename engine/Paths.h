#pragma once

#include <filesystem>

namespace engine {

// The three folders the game reads and writes.
struct Paths {
    std::filesystem::path resourceRoot;     // shipped resources (the repo's data/ by default)
    std::filesystem::path streamingAssets;  // shipped packages, resourceRoot/StreamingAssets
    std::filesystem::path persistentData;   // the player's save, caches and downloads

    // resourceRoot from $VREN_DATA or the source tree's data/; persistentData from $XDG_DATA_HOME/vren,
    // else ~/.local/share/vren.
    static Paths Default();
    static Paths ForRoots(const std::filesystem::path& data, const std::filesystem::path& persistent);
    static std::filesystem::path DefaultDataFolder();
    static std::filesystem::path DefaultPersistentFolder();
};

}  // namespace engine
