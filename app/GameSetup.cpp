/*
 * Registers the game's scenes with a world and fills that world with the services the game runs
 * on. The folders are settled first, because the preference store, the analytics file, the texts
 * and the notifications are opened under them. The clock goes in before the parts that use it: the
 * analytics outbox and the random seed.
 */
#include "app/GameSetup.h"

#include "buildup/BuildUpManager.h"
#include "core/BootScene.h"
#include "core/Language.h"
#include "core/SceneControlManager.h"
#include "engine/Analytics.h"
#include "engine/Clock.h"
#include "engine/Notifications.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "engine/audio/SdlMixerSoundPlayer.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/render/RenderAssets.h"
#include "lobby/LobbyScene.h"
#include "puzzle/GameScene.h"

// The folder the build writes the sound clips to.
#ifndef VREN_GENERATED_SOUND_DIR
#define VREN_GENERATED_SOUND_DIR "sound"
#endif

void RegisterGame(engine::World& world) {
    RegisterBootScene(world);
    RegisterGameScene(world);
    RegisterLobbyScene(world);
}

bool InstallServices(engine::World& world, const RunOptions& options, std::string& error) {
    engine::Paths paths = engine::Paths::Default();
    // The two options replace different roots: with a data folder A and a save folder B, content
    // comes from A and the save goes to B, while an option left out keeps its default.
    if (options.dataDir) paths = engine::Paths::ForRoots(*options.dataDir, paths.persistentData);
    if (options.saveDir) paths.persistentData = *options.saveDir;
    std::shared_ptr<engine::IPreferenceStore> prefs =
        engine::SqlitePreferenceStore::Open(paths.persistentData / "prefs.sqlite");
    // Returning here leaves the world without the services set below, so the caller must not go on
    // to load a scene.
    if (!prefs) {
        error = "cannot open the save in " + paths.persistentData.string();
        return false;
    }
    world.SetService<engine::IPreferenceStore>(prefs);
    world.SetService<engine::IClock>(std::make_shared<engine::SystemClock>());
    // One outbox serves both analytics services, so their events share a file. It is handed the
    // world's clock, which must therefore be set already.
    auto outbox =
        std::make_shared<engine::AnalyticsOutbox>(paths.persistentData / "analytics.jsonl", &world.Clock());
    world.SetService<engine::IAppEventLogger>(std::make_shared<engine::OutboxAppEventLogger>(outbox));
    world.SetService<engine::ISecondAnalytics>(std::make_shared<engine::OutboxSecondAnalytics>(outbox));
    world.SetService<engine::ITextResources>(std::make_shared<engine::FileTextResources>(paths.resourceRoot));
    world.SetService<engine::Paths>(std::make_shared<engine::Paths>(paths));
    world.SetService<engine::IHttpClient>(std::make_shared<engine::CurlHttpClient>(&world));
    world.SetService<QelBuildUp::IBundleManagerFactory>(
        std::make_shared<QelBuildUp::EngineBundleManagerFactory>());
    engine::RenderAssets::Install(world, paths.resourceRoot);
    // Headless runs stay silent.
    if (!options.headless)
        engine::InstallSoundPlayer(
            world, std::make_shared<engine::SdlMixerSoundPlayer>(
                       paths.resourceRoot, std::vector<std::filesystem::path>{VREN_GENERATED_SOUND_DIR}));
    DeviceLanguage::Set(world, DeviceLanguage::Resolve(options.lang.value_or("")));
    world.SetService<engine::ILocalNotifications>(
        std::make_shared<engine::StoredLocalNotifications>(paths.persistentData / "notifications.json"));
    // The same seed gives the same random sequence; without one, the current time in microseconds
    // makes runs differ.
    world.Rng().Seed(options.seed.value_or(static_cast<unsigned long long>(world.Clock().UtcNow().Micros())));
    return true;
}
