#include "engine/render/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <libdeflate.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/TextResources.h"
#include "engine/render/ImageCodecSurface.h"

namespace engine {

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // ABGR8888 is a 32-bit pixel with red in the low byte, the texture's packing.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            tex->Row(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > 0x7fffffff) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    return TextureFromSurface(IMG_Load_RW(rw, 1));
}

std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file) {
    auto text = ReadWholeFile(file);
    if (!text) return nullptr;
    return DecodeImage({reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
}

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// One chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutBigEndian(out, static_cast<std::uint32_t>(libdeflate_crc32(0, out.data() + typeAt, size + 4)));
}

// The PNG file of the texture: 8-bit RGBA, no filtering, one deflate stream at a fast level. Screens are
// flat colours and smooth art where unfiltered rows compress about as well as filtered ones, and the
// whole-buffer compressor at level 1 is several times faster than the default zlib stream.
bool EncodePng(const Texture& texture, std::vector<std::uint8_t>& out) {
    const auto width = static_cast<std::size_t>(texture.Width()),
               height = static_cast<std::size_t>(texture.Height());
    if (width > 0x7fffffffu || height > 0x7fffffffu || width > (std::size_t{1} << 28) / height) return false;
    // Screenshots come one after another at the same size: the buffers and the compressor stay with the
    // thread, so a shot neither faults in fresh pages nor clears them.
    struct Buffers {
        std::vector<std::uint8_t> rows, packed;
        std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor{
            libdeflate_alloc_compressor(1), libdeflate_free_compressor};
    };
    thread_local Buffers buffers;
    if (!buffers.compressor) return false;
    const std::size_t stride = width * 4 + 1;
    std::vector<std::uint8_t>& rows = buffers.rows;
    rows.resize(stride * height);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* d = rows.data() + y * stride;
        d[0] = 0;  // filter type None
        const std::uint32_t* p = texture.Row(static_cast<int>(y));
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(d + 1, p, width * 4);
        } else {
            for (std::size_t x = 0; x < width; ++x)
                for (int k = 0; k < 4; ++k) d[1 + x * 4 + k] = static_cast<std::uint8_t>(p[x] >> (8 * k));
        }
    }
    libdeflate_compressor* c = buffers.compressor.get();
    std::vector<std::uint8_t>& packed = buffers.packed;
    packed.resize(libdeflate_zlib_compress_bound(c, rows.size()));
    const std::size_t packedSize =
        libdeflate_zlib_compress(c, rows.data(), rows.size(), packed.data(), packed.size());
    if (packedSize == 0) return false;

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.assign(kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    // Readers take any split of the stream over IDAT chunks; a bounded chunk size keeps each one modest.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    for (std::size_t at = 0; at < packedSize; at += kChunk)
        PutChunk(out, "IDAT", packed.data() + at, std::min(kChunk, packedSize - at));
    PutChunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace

bool WritePng(const Texture& texture, const std::filesystem::path& file) {
    if (texture.Empty()) return false;
    std::vector<std::uint8_t> bytes;
    if (!EncodePng(texture, bytes)) {
        Log::Warning("cannot encode " + file.string());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    bool ok = false;
    if (std::FILE* f = std::fopen(tmp.string().c_str(), "wb")) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        ok = std::fclose(f) == 0 && ok;
    }
    ec.clear();
    // The old file goes first: a rename over an existing file makes some file systems (ext4) write the
    // new one's data out at once, which costs more than the encoding on a busy disk.
    if (ok && std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    ec.clear();
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        Log::Warning("cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
