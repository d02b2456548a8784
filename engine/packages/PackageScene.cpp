#include "engine/packages/PackageScene.h"

#include <map>
#include <memory>
#include <span>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

GameObject* Make(World& world, const ContentPackage& package, const PackageObject& node, GameObject* parent,
                 const std::function<void(const PackageObject&, GameObject&)>& made) {
    GameObject* go = world.CreateGameObject(node.name, parent);
    Transform* t = go->GetTransform();
    t->SetLocalPosition(node.position);
    t->SetLocalScale(node.scale);
    t->SetLocalRotationZ(node.rotation);
    if (!node.sprite.empty()) {
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = PackageSpriteName(package, node.sprite);
        r->sortingOrder = node.sortingOrder;
    }
    if (made) made(node, *go);
    for (const PackageObject& child : node.children) Make(world, package, child, go, made);
    go->SetActive(node.active);
    return go;
}

}  // namespace

std::string PackageSpriteName(const ContentPackage& package, const std::string& sprite) {
    if (sprite.empty()) return {};
    return package.FindSprite(sprite) ? package.Name() + "/" + sprite : sprite;
}

void RegisterPackageSprites(World& world, const ContentPackage& package) {
    SpriteCatalog& catalog = RenderAssets::Of(world).Sprites();
    std::map<std::string, std::shared_ptr<Texture>> decoded;
    for (const auto& [name, ps] : package.Sprites()) {
        auto [it, fresh] = decoded.try_emplace(ps.image);
        if (fresh) {
            if (const std::string* bytes = package.Read(ps.image))
                it->second = DecodeImage(
                    std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
            if (!it->second)
                Log::Warning("package " + package.Name() + ": image " + ps.image + " does not decode");
        }
        if (!it->second) continue;
        const Texture& tex = *it->second;
        Sprite s;
        s.name = package.Name() + "/" + name;
        s.texture = it->second;
        Rect r = ps.rect;
        if (r.width <= 0 || r.height <= 0)
            r = {0, 0, static_cast<float>(tex.Width()), static_cast<float>(tex.Height())};
        // Package rectangles count from the image's bottom; the catalogue's from its top.
        s.rect = {r.x, static_cast<float>(tex.Height()) - r.y - r.height, r.width, r.height};
        s.pivot = ps.pivot;
        s.pixelsPerUnit = 1;
        catalog.Register(std::move(s));
    }
}

void UnregisterPackageSprites(World& world, const ContentPackage& package) {
    RenderAssets::Of(world).Sprites().Unregister(package.Name() + "/");
}

GameObject* InstantiatePackageObject(World& world, const ContentPackage& package, const PackageObject& node,
                                     GameObject* parent,
                                     const std::function<void(const PackageObject&, GameObject&)>& made) {
    RegisterPackageSprites(world, package);
    World::BuildScope scope(world);
    return Make(world, package, node, parent, made);
}

}  // namespace engine
