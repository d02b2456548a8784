#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

// An RGBA8 image, rows from the top, each pixel four bytes R, G, B, A in memory order (straight alpha).
// The frame buffer is one of these.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, std::uint32_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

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
};

}  // namespace engine
