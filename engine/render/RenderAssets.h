#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class World;

// What drawing needs from the shipped content: the fonts of Fonts/fonts.json and the sprite catalogue
// Sprites/catalog.json under the resource root. A world service; the catalogue also serves as the
// world's ISpriteSizes.
class RenderAssets {
public:
    explicit RenderAssets(const std::filesystem::path& resourceRoot);

    TextRenderer& Text() { return *text_; }
    SpriteCatalog& Sprites() { return *sprites_; }

    // The world's assets; installed on first use from the world's Paths (else the default data folder).
    static RenderAssets& Of(World& world);
    static RenderAssets& Install(World& world, const std::filesystem::path& resourceRoot);

private:
    std::shared_ptr<TextRenderer> text_;
    std::shared_ptr<SpriteCatalog> sprites_;
};

}  // namespace engine
