#include "engine/render/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <system_error>

#include "engine/Log.h"
#include "engine/TextResources.h"

namespace engine {

namespace {

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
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

}  // namespace

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > 0x7fffffff) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    return FromSurface(IMG_Load_RW(rw, 1));
}

std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file) {
    auto text = ReadWholeFile(file);
    if (!text) return nullptr;
    return DecodeImage({reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
}

bool WritePng(const Texture& texture, const std::filesystem::path& file) {
    if (texture.Empty()) return false;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(texture.Data()), texture.Width(),
                                           texture.Height(), 32, texture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    bool ok = IMG_SavePNG(s, tmp.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        Log::Warning("cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
