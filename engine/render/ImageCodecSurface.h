#pragma once

#include <memory>

#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

// Copies an SDL surface of any format into a new texture and frees the surface; none when the surface is
// missing or cannot be converted. For the engine's SDL-backed loaders (images, colour glyphs).
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface);

}  // namespace engine
