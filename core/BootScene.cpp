#include "core/BootScene.h"

#include "core/AnalyticsServiceHandler.h"
#include "core/LobbyManager.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/SceneFirstLoad.h"
#include "core/UISceneLoading.h"
#include "engine/EventSystem.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "puzzle/SpecManager.h"

void RegisterBootScene(engine::World& world) {
    world.RegisterScene("Boot", [](engine::World& w, engine::Scene&) {
        // First: hooks run in creation order, and the boot must subscribe to the store before the
        // store's start hook raises its one load-complete event.
        auto* boot = w.CreateGameObject("SceneFirstLoad")->AddComponent<SceneFirstLoad>();
        engine::GameObject* loading = w.CreateGameObject("objLoading");
        boot->objLoading = loading;
        boot->txtDownload = w.CreateGameObject("txtDownload", loading)->AddComponent<engine::Text>();
        boot->objCharacter = w.CreateGameObject("objCharacter", loading);

        w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        auto* manager = w.CreateGameObject("SceneControlManager")->AddComponent<SceneControlManager>();
        engine::GameObject* overlay = w.CreateGameObject("UISceneLoading");
        manager->sceneChangeLoading = overlay->AddComponent<UISceneLoading>();
        overlay->SetActive(false);
        w.CreateGameObject("LocalizingStringManager")->AddComponent<LocalizingStringManager>();
        w.CreateGameObject("SpecManager")->AddComponent<SpecManager>();
        w.CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
        w.CreateGameObject("LobbyManager")->AddComponent<LobbyManager>();
        w.CreateGameObject("AnalyticsServiceHandler")->AddComponent<AnalyticsServiceHandler>();
    });
}
