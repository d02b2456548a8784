#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "engine/World.h"

namespace vren::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Whether the bytes open like a JSON text (after blanks). Targets read such an input as the plain text
// behind a layer the fuzzer cannot forge (a cipher, a hash), and anything else as the raw bytes, so the
// shipped files and their plain sources under data/ both seed them.
bool LooksLikeJson(std::string_view bytes);

// The repo's data folder, and a shipped file read whole (empty when missing).
std::filesystem::path DataDir();
std::string ReadDataFile(const std::string& relativePath);

// A package file (.tar.gz, ustar) holding the given entries, for targets that fuzz what is inside a
// package rather than the archive around it.
std::string MakePackage(const std::vector<std::pair<std::string, std::string>>& entries);

// A folder of this process for files the targets write, on a RAM disk when there is one; emptied by
// each FuzzWorld.
const std::filesystem::path& ScratchDir();

// A world for the parsers that read through the game's services: fake clock, in-memory preferences,
// notifications, analytics and sound, in-memory resources holding the shipped deployment settings (so
// the shipped tables decipher), and an empty persistent folder in the scratch folder.
class FuzzWorld {
public:
    FuzzWorld();
    ~FuzzWorld();
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    engine::World& world() { return *world_; }
    engine::FakeClock& clock() { return *clock_; }
    engine::MemoryTextResources& resources() { return *resources_; }
    const std::filesystem::path& persistent() const { return persistent_; }
    void Step(int frames = 1);

private:
    std::filesystem::path persistent_;
    std::shared_ptr<engine::FakeClock> clock_;
    std::shared_ptr<engine::MemoryTextResources> resources_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace vren::fuzz
