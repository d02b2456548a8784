#pragma once

namespace engine {
class World;
}
class BannerManager;

// Registers the banner table "BannerList" (the update banner for BannerUpdate) and the update banner
// template "BannerUpdate".
void RegisterBannerTemplates(engine::World& world);

// The banner manager of the boot scene: its table is "BannerList" and its banners slide in over the
// popup layer.
BannerManager* BuildBannerManager(engine::World& world);
