/*
 * Builds the text renderer and sprite catalogue from one resource root and registers them as world
 * services, either explicitly or when first asked for.
 */
#include "engine/render/RenderAssets.h"

#include "engine/Paths.h"
#include "engine/World.h"

namespace engine {

RenderAssets::RenderAssets(const std::filesystem::path& root)
    : text_(std::make_shared<TextRenderer>(FontLibrary::Load(root / "Fonts" / "fonts.json"))),
      sprites_(std::make_shared<SpriteCatalog>(root / "Sprites" / "catalog.json", text_)) {}

RenderAssets& RenderAssets::Install(World& world, const std::filesystem::path& resourceRoot) {
    auto assets = std::make_shared<RenderAssets>(resourceRoot);
    world.SetService<RenderAssets>(assets);
    // Shares ownership with the whole RenderAssets while pointing at its catalogue, so either
    // service keeps both alive.
    world.SetService<ISpriteSizes>(std::shared_ptr<ISpriteSizes>(assets, assets->sprites_.get()));
    std::weak_ptr<RenderAssets> weak = assets;
    // Held weakly, so the handler does not prolong the assets' life.
    world.unloadUnusedAssets.Add([weak] {
        if (auto a = weak.lock()) a->Sprites().ReleaseUnused();
    });
    return *assets;
}

RenderAssets& RenderAssets::Of(World& world) {
    if (auto* a = world.GetService<RenderAssets>()) return *a;
    auto* paths = world.GetService<Paths>();
    return Install(world, paths ? paths->resourceRoot : Paths::DefaultDataFolder());
}

}  // namespace engine
