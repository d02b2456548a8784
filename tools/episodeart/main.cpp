// vren-episodeart: draws pictures described as sprite-catalogue entries into PNG files.
//
//   vren-episodeart DATA_DIR ART_JSON OUT_DIR
//
// ART_JSON is {"<file name>.png": <catalogue entry>, ...} (the format of data/Sprites/README.md); each
// entry is drawn with the fonts of DATA_DIR/Fonts/fonts.json and written to OUT_DIR/<file name>.png. A
// picture that would come out as a placeholder (no emoji face, an unknown glyph) fails the run.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Json.h"
#include "engine/TextResources.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextRenderer.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_DIR ART_JSON OUT_DIR\n", argv[0]);
        return 2;
    }
    fs::path data = argv[1], artFile = argv[2], out = argv[3];
    auto text = engine::ReadWholeFile(artFile);
    auto art = text ? engine::ParseJson(*text) : std::nullopt;
    if (!art || !art->is_object()) {
        std::fprintf(stderr, "vren-episodeart: %s is not a JSON object\n", artFile.string().c_str());
        return 1;
    }
    // The entries become a catalogue of their own in a scratch folder.
    fs::path scratch = fs::temp_directory_path() / ("vren-episodeart-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    engine::Json catalog = {{"sprites", *art}};
    if (!engine::WriteFileAtomic(scratch / "catalog.json", catalog.dump())) return 1;
    auto fonts =
        std::make_shared<engine::TextRenderer>(engine::FontLibrary::Load(data / "Fonts" / "fonts.json"));
    engine::SpriteCatalog sprites(scratch / "catalog.json", fonts);
    int failed = 0;
    for (const auto& [name, entry] : art->items()) {
        const engine::Sprite* s = sprites.Get(name);
        if (!s || s->placeholder || !s->texture) {
            std::fprintf(stderr, "vren-episodeart: %s draws as a placeholder\n", name.c_str());
            ++failed;
            continue;
        }
        int w = static_cast<int>(s->rect.width), h = static_cast<int>(s->rect.height);
        engine::Texture picture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.Row(y)[x] =
                    s->texture->Row(static_cast<int>(s->rect.y) + y)[static_cast<int>(s->rect.x) + x];
        if (!engine::WritePng(picture, out / name)) {
            std::fprintf(stderr, "vren-episodeart: %s could not be written\n", (out / name).string().c_str());
            ++failed;
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return failed ? 1 : 0;
}
