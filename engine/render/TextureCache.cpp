/*
 * Loads each image file once and shares the result under its normalised path, so "a/./b.png" and
 * "a/b.png" meet in one entry without touching the disk.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/ImageCodec.h"

namespace engine {

std::shared_ptr<const Texture> TextureCache::Load(const std::filesystem::path& file) {
    std::string key = file.lexically_normal().string();
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::shared_ptr<const Texture> t = LoadImageFile(file);
    textures_[key] = t;
    return t;
}

void TextureCache::ReleaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the map's own pointer is the last.
        if (!it->second || it->second.use_count() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
