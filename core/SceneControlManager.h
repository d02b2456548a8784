#pragma once

#include <map>

#include "core/MonoSingleton.h"
#include "core/SceneClass.h"
#include "core/SceneTypes.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"

class UISceneLoading;

// Keeps the live scene roots by type and switches scenes behind the transition overlay.
class SceneControlManager : public MonoSingleton<SceneControlManager> {
public:
    engine::Ref<SceneClass> CurrentScene;
    SceneType CurrentSceneType = SceneType::None;
    std::map<SceneType, engine::Ref<SceneClass>> dicAllSceneClass;
    bool isLoadGamePool = false;
    bool IsLoadingScene = false;
    engine::Ref<engine::EventSystem> MainEventSystem;
    engine::Ref<SceneClass> OldScene;
    SceneType OldSceneType = SceneType::None;
    engine::Ref<UISceneLoading> sceneChangeLoading;
    // The type of the last LoadScene call, whether or not it switched anything.
    SceneType RequestedSceneType = SceneType::None;

    // Asks for a switch; fadeColor (0, 0, 0, 0) means opaque black; destroyObj fades out with the
    // overlay and is then destroyed.
    void LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                   engine::Color fadeColor = engine::Color(0, 0, 0, 0),
                   engine::GameObject* destroyObj = nullptr);
    void RemoveCurrentScene();
    void ReloadGameScene();
    void LoadTitleScene();
    void SetFirstMapToolSet(SceneClass* mapToolSceneClass);

    // The scene name each type loads; empty for types that load nothing.
    static const char* SceneNameOf(SceneType t);

private:
    engine::Routine LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                   engine::Color fadeColor, engine::Ref<engine::GameObject> destroyObj);
    engine::Routine processReloadGameScene();
    void ApplyInputGate();
};
