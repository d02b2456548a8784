/*
 * Picks the data and persistent folders from the environment, with fallbacks, and derives the path
 * set without creating or checking a folder.
 */
#include "engine/Paths.h"

#include <cstdlib>

#ifndef VREN_DEFAULT_DATA_DIR
#define VREN_DEFAULT_DATA_DIR "data"
#endif

namespace engine {

std::filesystem::path Paths::DefaultDataFolder() {
    // A variable set to empty text counts as unset, here and below.
    if (const char* d = std::getenv("VREN_DATA"); d && *d) return d;
    return VREN_DEFAULT_DATA_DIR;
}

std::filesystem::path Paths::DefaultPersistentFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "vren";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/vren";
    // With neither variable set, the folder depends on the working directory at the time of the
    // call.
    return std::filesystem::current_path() / ".vren";
}

Paths Paths::ForRoots(const std::filesystem::path& data, const std::filesystem::path& persistent) {
    Paths p;
    p.resourceRoot = data;
    p.streamingAssets = data / "StreamingAssets";
    p.persistentData = persistent;
    return p;
}

Paths Paths::Default() {
    return ForRoots(DefaultDataFolder(), DefaultPersistentFolder());
}

}  // namespace engine
