/*
 * Keeps an image as one row-major vector of packed 32-bit pixels and converts between that packed
 * form and float colours. Construction and assignment take a new serial from one shared counter,
 * except self-assignment, which returns early and changes nothing. Pixel access by coordinate is
 * bounds-checked, so reads outside the image give 0 and writes there are dropped.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

namespace engine {

// Pack puts red in the lowest byte, which comes first in memory only on a little-endian host.
static_assert(std::endian::native == std::endian::little, "pixels are packed for little-endian hosts");

namespace {
// Relaxed order is enough because callers need distinct numbers, not ordering between threads.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture() : serial_(NextSerial()) {}

// The pixel count uses the clamped members, so a negative size gives an empty image; width_ and
// height_ must stay declared before pixels_.
Texture::Texture(int width, int height, std::uint32_t fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill),
      serial_(NextSerial()) {}

Texture::Texture(const Texture& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), serial_(NextSerial()) {}

Texture::Texture(Texture&& other) noexcept
    : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)), serial_(NextSerial()) {
    // The size must drop to zero with the pixels, or the bounds check in At would let reads into
    // an emptied vector.
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    serial_ = NextSerial();
    return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    serial_ = NextSerial();
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    return *this;
}

std::uint32_t Texture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::Set(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = rgba;
}

Color Texture::ColorAt(int x, int y) const {
    return Unpack(At(x, y));
}

void Texture::Fill(std::uint32_t rgba) {
    std::fill(pixels_.begin(), pixels_.end(), rgba);
}

std::uint32_t Texture::Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
}

// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
std::uint32_t Texture::Pack(Color c) {
    auto q = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return Pack(q(c.r), q(c.g), q(c.b), q(c.a));
}

Color Texture::Unpack(std::uint32_t p) {
    return {static_cast<float>(p & 0xff) / 255.0f, static_cast<float>((p >> 8) & 0xff) / 255.0f,
            static_cast<float>((p >> 16) & 0xff) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

}  // namespace engine
