/*
 * Loads the static configuration through the current world's text resources, so a call made before
 * a world with that service exists returns silently and changes nothing.
 */
#include "core/GlobalSetting.h"

#include "engine/Log.h"
#include "engine/TextResources.h"
#include "engine/World.h"

void GlobalSetting::LoadConfigData() {
    engine::World* world = engine::World::Current();
    auto* resources = world ? world->GetService<engine::ITextResources>() : nullptr;
    if (!resources) return;
    auto text = resources->LoadText(kConfigResource);
    if (!text) return;
    if (auto config = ConfigJson::FromText(*text))
        ConfigData = std::move(*config);
    else
        engine::Log::Warning("config.json.android does not read; keeping the default version");
}
