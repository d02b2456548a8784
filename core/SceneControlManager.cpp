/*
 * Runs a scene switch as one routine: the overlay covers the screen, the old root is put away or
 * destroyed, the new one is reactivated or loaded, and the overlay fades out. LoadScene records
 * the outgoing root in OldScene and OldSceneType first, and the routine reads them across its
 * waits. Roots are held by type in dicAllSceneClass, so a kept root can return without a load. A
 * newly created root makes itself CurrentScene through SceneClass::OnCreated, which is where the
 * routine looks for it. A reload removes the current root and then runs the same routine.
 */
#include "core/SceneControlManager.h"

#include "buildup/BuildUpManager.h"
#include "core/UISceneLoading.h"
#include "engine/Sound.h"
#include "liveops/SeasonEventData.h"
#include "ui/PopupManager.h"

using engine::Color;
using engine::Ref;
using engine::Routine;

const char* SceneTypeName(SceneType t) {
    switch (t) {
        case SceneType::None:
            return "None";
        case SceneType::FirstLoad:
            return "FirstLoad";
        case SceneType::Title:
            return "Title";
        case SceneType::Lobby:
            return "Lobby";
        case SceneType::Game:
            return "Game";
        case SceneType::MapTool:
            return "MapTool";
        case SceneType::LevelTestTool:
            return "LevelTestTool";
    }
    return "None";
}

const char* SceneControlManager::SceneNameOf(SceneType t) {
    switch (t) {
        case SceneType::Game:
            return "Game";
        case SceneType::Lobby:
            return "Lobby";
        default:
            return "";
    }
}

void SceneControlManager::ApplyInputGate() {
    // The disabled event system is remembered because LoadSceneAsync switches that same object on
    // again at its end.
    if (engine::EventSystem* es = engine::EventSystem::Current()) {
        MainEventSystem = es;
        es->SetEnabled(false);
    }
}

void SceneControlManager::LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                    Color fadeColor, engine::GameObject* destroyObj) {
    RequestedSceneType = newSceneType;
    // This return must come before the input gate: no routine would follow to switch input on
    // again.
    if (newSceneType == CurrentSceneType) return;
    ApplyInputGate();
    OldScene = CurrentScene;
    OldSceneType = CurrentSceneType;
    StartRoutine(LoadSceneAsync(newSceneType, sceneChangeEffect, fadeColor, destroyObj));
}

Routine SceneControlManager::LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                            Color fadeColor, Ref<engine::GameObject> destroyObj) {
    auto& world = GetWorld();
    IsLoadingScene = true;
    PopupManager::Instance()->CloseAllPopup(false);
    if (fadeColor == Color(0, 0, 0, 0)) fadeColor.a = 1;
    if (auto* overlay = sceneChangeLoading.Get())
        co_await overlay->StartSceneChangeEffect(sceneChangeEffect, fadeColor);

    if (auto* old = OldScene.Get()) old->OnSceneHideStart();
    if (CurrentSceneType == SceneType::Game) world.SecondaryRoutines().StopAll();
    // Remembers a root that was only deactivated, so that the check after the load can tell it
    // from a newly created one.
    Ref<SceneClass> keptAway;
    if (auto* old = OldScene.Get()) {
        old->OnSceneHideEnd();
        if (old->DontDestroyAtSceneChange) {
            old->GetGameObject()->SetActive(false);
            keptAway = OldScene;
        } else {
            // Without its entry, a later switch to this type loads the scene anew instead of
            // finding a destroyed root.
            dicAllSceneClass.erase(OldSceneType);
            // Destroyed at once so that nothing later in this switch mistakes it for a live root.
            world.DestroyImmediate(old->GetGameObject());
            OldScene.Reset();
        }
        if (OldSceneType == SceneType::Lobby && newSceneType == SceneType::Game)
            QelBuildUp::BuildUpManager::Instance()->UnloadCachedBundle();
    }
    world.UnloadUnusedAssets();

    bool reactivated = false;
    // A registered root is switched back on instead of loaded. CurrentScene is set by hand here,
    // since OnCreated does not run again for an existing root.
    if (auto it = dicAllSceneClass.find(newSceneType); it != dicAllSceneClass.end()) {
        CurrentScene = it->second;
        CurrentSceneType = newSceneType;
        if (auto* root = it->second.Get()) root->GetGameObject()->SetActive(true);
        reactivated = true;
    }
    if (!reactivated) {
        if (newSceneType == SceneType::Game) {
            auto op = world.LoadSceneAsync("Game");
            co_await engine::WaitUntil([op] { return op->isDone; });
        } else if (newSceneType == SceneType::Lobby) {
            if (auto* sound = world.GetService<engine::ISoundPlayer>()) sound->StopAllEffects();
            auto op = world.LoadSceneAsync("Lobby");
            co_await engine::WaitUntil([op] { return op->isDone; });
        }
    }
    // A kept root just put away is still the current one when the new type loads nothing; it is no root
    // of the new type, so it is neither registered under it nor shown.
    if (!reactivated && keptAway && CurrentScene == keptAway) CurrentScene.Reset();
    // A root that has just been loaded is registered here under its type; a reactivated one
    // already has its entry. With no live root, CurrentSceneType keeps its former value.
    if (auto* cur = CurrentScene.Get()) {
        if (!dicAllSceneClass.count(newSceneType)) dicAllSceneClass[newSceneType] = cur;
        CurrentSceneType = newSceneType;
        co_await cur->OnSceneShow();
    }

    if (auto* overlay = sceneChangeLoading.Get()) {
        if (sceneChangeEffect == SceneChangeEffect::Curtain)
            co_await overlay->FadeOutForCurtain(destroyObj.Get());
        else
            co_await overlay->FadeOut(destroyObj.Get());
    }
    // Input comes back only after the fade-out has been awaited.
    if (auto* es = MainEventSystem.Get()) es->SetEnabled(true);
    IsLoadingScene = false;
}

// Puts the current root away without loading another, then steps back to the recorded old scene.
// With a kept Lobby behind Game, for example, Lobby becomes current again but stays inactive.
void SceneControlManager::RemoveCurrentScene() {
    auto& world = GetWorld();
    if (auto* cur = CurrentScene.Get()) {
        cur->OnSceneHideStart();
        cur->OnSceneHideEnd();
    }
    if (CurrentSceneType == SceneType::Game) world.SecondaryRoutines().StopAll();
    auto* cur = CurrentScene.Get();
    if (cur && cur->DontDestroyAtSceneChange) {
        cur->GetGameObject()->SetActive(false);
    } else {
        dicAllSceneClass.erase(CurrentSceneType);
        if (cur) world.DestroyImmediate(cur->GetGameObject());
        CurrentScene.Reset();
    }
    CurrentScene = OldScene;
    CurrentSceneType = OldSceneType;
}

void SceneControlManager::ReloadGameScene() {
    StartRoutine(processReloadGameScene());
}

Routine SceneControlManager::processReloadGameScene() {
    ApplyInputGate();
    PopupManager::Instance()->CloseAllPopup(false);
    if (auto* overlay = sceneChangeLoading.Get())
        co_await overlay->StartSceneChangeEffect(SceneChangeEffect::Color, Color(0, 0, 0, 1));
    RemoveCurrentScene();
    // The scene stepped back to becomes the outgoing one, so LoadSceneAsync does not work on the
    // game root just removed. Unless that root was kept, its entry is gone and Game is loaded
    // afresh.
    OldScene = CurrentScene;
    OldSceneType = CurrentSceneType;
    co_await LoadSceneAsync(SceneType::Game, SceneChangeEffect::None, Color(0, 0, 0, 0), nullptr);
    if (auto* overlay = sceneChangeLoading.Get()) co_await overlay->FadeOut(nullptr);
}

// Loads at once, without the overlay, the input gate or the hide hooks of a normal switch.
void SceneControlManager::LoadTitleScene() {
    CurrentSceneType = SceneType::Title;
    dicAllSceneClass[SceneType::Title] = CurrentScene;
    GetWorld().LoadSceneNow(SeasonEventData::GetSeasonEventTitleSceneName());
}

// Takes a root that already exists, so nothing is loaded or hidden.
void SceneControlManager::SetFirstMapToolSet(SceneClass* mapToolSceneClass) {
    dicAllSceneClass[SceneType::MapTool] = mapToolSceneClass;
    CurrentScene = mapToolSceneClass;
    CurrentSceneType = SceneType::MapTool;
}
