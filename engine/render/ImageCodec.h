#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/render/Texture.h"

namespace engine {

// Decodes PNG or JPEG bytes into a texture; none when the bytes are not an image this build reads.
std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes);
// Reads and decodes an image file; none when it is missing or unreadable.
std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file);
// Writes the texture as a PNG file (through a temporary file, so a failed write leaves no half file).
bool WritePng(const Texture& texture, const std::filesystem::path& file);

}  // namespace engine
