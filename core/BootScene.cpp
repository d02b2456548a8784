#include "core/BootScene.h"

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/UISceneLoading.h"
#include "engine/EventSystem.h"
#include "engine/World.h"
#include "puzzle/SpecManager.h"
#include "ui/UIManager.h"

void RegisterBootScene(engine::World& world) {
    world.RegisterScene("Boot", [](engine::World& w, engine::Scene&) {
        w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        auto* manager = w.CreateGameObject("SceneControlManager")->AddComponent<SceneControlManager>();
        engine::GameObject* overlay = w.CreateGameObject("UISceneLoading");
        manager->sceneChangeLoading = overlay->AddComponent<UISceneLoading>();
        overlay->SetActive(false);
        w.CreateGameObject("LocalizingStringManager")->AddComponent<LocalizingStringManager>();
        w.CreateGameObject("SpecManager")->AddComponent<SpecManager>();
        w.CreateGameObject("UIManager")->AddComponent<UIManager>();
        w.CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
    });
}
