// A package's manifest and sprite sheet, read from their JSON text, and the object tree walked the way
// the game reads it.
#include "engine/packages/PackageData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void Walk(const engine::PackageObject& o, int depth) {
    o.Text("dataType");
    o.Number("dataType");
    for (const auto& [key, value] : o.properties.items()) {
        o.Text(key);
        o.Number(key);
    }
    o.FindChild(o.name);
    for (const auto& c : o.children) Walk(c, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto j = engine::ParseJson(vren::fuzz::AsText(data, size));
    if (!j) return 0;
    std::string error;
    if (auto manifest = engine::ParseManifest(*j, &error)) {
        manifest->root.CountObjects();
        Walk(manifest->root, 0);
    }
    if (auto sheet = engine::ParseSpriteSheet(*j, &error))
        for (const auto& [name, sprite] : *sheet) (void)sprite.image.size();
    return 0;
}
