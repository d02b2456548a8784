#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

// An RGBA8 image, rows from the top, each pixel four bytes R, G, B, A in memory order (straight alpha).
// The frame buffer is one of these.
class Texture {
public:
    Texture();
    Texture(int width, int height, std::uint32_t fill = 0);
    Texture(const Texture& other);
    Texture(Texture&& other) noexcept;
    Texture& operator=(const Texture& other);
    Texture& operator=(Texture&& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    // A number no other texture of the run had: each texture made, copied or assigned gets a new one, so a
    // cache of copies of the pixels (the window's GPU textures) does not mistake a texture made where a
    // freed one lived for the freed one. Pixels changed in place keep it: finish a texture before it is
    // drawn.
    std::uint64_t Serial() const { return serial_; }

    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint32_t* Data() { return pixels_.data(); }
    const std::uint32_t* Data() const { return pixels_.data(); }
    // Transparent black outside the image.
    std::uint32_t At(int x, int y) const;
    void Set(int x, int y, std::uint32_t rgba);
    Color ColorAt(int x, int y) const;
    void Fill(std::uint32_t rgba);

    static std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    static std::uint32_t Pack(Color c);
    static Color Unpack(std::uint32_t rgba);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t serial_;
};

}  // namespace engine
