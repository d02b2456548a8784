#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Decoded image files by path; a file that cannot be read is remembered as missing.
class TextureCache {
public:
    std::shared_ptr<const Texture> Load(const std::filesystem::path& file);
    // Forgets textures nobody else holds (and the misses, so a later file can appear).
    void ReleaseUnused();
    std::size_t Size() const { return textures_.size(); }

private:
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
};

}  // namespace engine
