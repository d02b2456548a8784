#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

// What the command line asked for.
struct RunOptions {
    bool headless = false;
    long frames = 0;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> dataDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> lang;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    // The screen's pixel size (0: the 720 x 1280 canvas size).
    int screenWidth = 0;
    int screenHeight = 0;
};

// Registers every scene and template of the game with the world.
void RegisterGame(engine::World& world);
// Installs the real services (clock, preference store on disk, resources, paths, and in window mode the
// sound player); false when the preference store cannot be opened.
bool InstallServices(engine::World& world, const RunOptions& options, std::string& error);
