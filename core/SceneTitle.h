#pragma once

#include "core/SceneClass.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Root of a title-screen variant of the start, with a start button. No scene loads it.
class SceneTitle : public SceneClass {
public:
    engine::Ref<engine::Text> TextVersion;
    engine::Ref<engine::Text> TextInfo;
    engine::Ref<engine::Button> GameStartButton;
    engine::Ref<engine::GameObject> ObjButtonTestUpdateReady;
    int retryCount = 0;

    // Bound to the start button.
    void OnPressGameStart();

    // The title's own package loading; nothing starts it.
    engine::Routine CheckingAssets();

protected:
    void OnStarted() override;

private:
    engine::Routine downloadAssetBundle();
    engine::Routine loadStreamingAssetBundle();
    void ShowStartButton(bool show);
    void SetInfo(const std::string& text);
};
